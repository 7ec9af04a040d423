/*
 * Writes a generated table set and the scenario lines that start the client on it. The tables must
 * be on disk first, because the snapshot text comes from a client that is started on them in a
 * world of its own.
 */
#include "runner/StartUpSet.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/CommonDef.h"
#include "main.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"
#include "runner/LateGameSnapshot.h"

namespace runner {

namespace {

// The snapshot needs the tables it refers to, so the client is started on them once.
std::string snapshotOver(const std::string& tablesDir) {
    FailureWatch quiet;
    HostSettings settings;
    settings.tablesDir = tablesDir;
    settings.seed = 1;
    HostWorld world(settings);
    harbor::main();
    return lateGameSnapshot();
}

}  // namespace

StartUpSet writeStartUpSet(const std::string& folder, const TableSetSize& size) {
    StartUpSet set;
    set.tablesDir = folder + "/tables/";
    set.scenario = folder + "/start.jsonl";
    set.tableBytes = writeTableSet(set.tablesDir, size);

    using Json = nlohmann::ordered_json;
    std::ofstream out(set.scenario, std::ios::binary);
    out << Json{{"wall", 1700000000}}.dump() << '\n' << Json{{"entry", "main"}}.dump() << '\n';
    // One LoadSheetScript entry per table step, so CONFIG_SHEET_COUNT of these lines come before
    // the snapshot that refers to the tables.
    for (int step = 0; step < harbor::CONFIG_SHEET_COUNT; ++step)
        out << Json{{"entry", "LoadSheetScript"}}.dump() << '\n';
    out << Json{{"recv", harbor::K_SOCKET_SHAKEHAND_GAME}, {"text", snapshotOver(set.tablesDir)}}.dump() << '\n';
    out << Json{{"entry", "PushMainScene"}}.dump() << '\n' << Json{{"frames", 1}}.dump() << '\n';
    return set;
}

}  // namespace runner
