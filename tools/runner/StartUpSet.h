#pragma once
#include <cstddef>
#include <string>

#include "runner/TableSetGenerator.h"

namespace runner {

// What a measured start-up runs on: a generated table set and a scenario that starts the client
// on it as the host does (main, every table step, the late-game login snapshot, the main scene,
// one frame).
struct StartUpSet {
    std::string tablesDir;  // ends in "/"
    std::string scenario;
    size_t tableBytes = 0;
};

// Writes both into `folder` (tables/ and start.jsonl).
StartUpSet writeStartUpSet(const std::string& folder, const TableSetSize& size);

}  // namespace runner
