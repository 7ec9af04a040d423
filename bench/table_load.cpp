// Start-up cost of the configuration tables: the generated production-size table set through the
// whole start-up load (every read, tokens, records, indexes), single readers, the tokeniser
// alone over the same texts, and a plain read and scan of the same files as the floor.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/ConfigSheetLoader.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/GuildSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/MailSheetManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "host/FileUtils.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "runner/TableSetGenerator.h"

namespace {

using namespace harbor;

// The width is the number of columns handed to the tokeniser for each row of the file.
struct Table {
    const char* file;
    int width;
};
// Both the tokeniser benchmark and the plain scan walk this list. Names are resolved through the
// search path that tableSet sets, so an entry must match a file the generator writes.
const Table kTables[] = {{"C_ground.t1", 6},
                         {"C_ground_buy.t1", 9},
                         {"C_dialog.t1", 5},
                         {"C_build.t1", 22},
                         {"C_build_lvup.t1", 34},
                         {"C_time.t1", 7},
                         {"C_path.t1", 4},
                         {"C_event.t1", 7},
                         {"C_npc.t1", 8},
                         {"C_drop.t1", 6},
                         {"C_item.t1", 10},
                         {"C_gift_item.t1", 2},
                         {"C_tech.t1", 17},
                         {"C_language.t1", 2},
                         {"C_manager.t1", 11},
                         {"C_manager_lvup.t1", 4},
                         {"C_skill.t1", 11},
                         {"C_manager_title.t1", 8},
                         {"C_manager_compose.t1", 4},
                         {"C_manager_get.t1", 12},
                         {"C_manager_drop.t1", 3},
                         {"C_manager_decompose.t1", 4},
                         {"C_equip.t1", 9},
                         {"C_prop.t1", 3},
                         {"C_video.t1", 9},
                         {"C_shop.t1", 11},
                         {"C_shop_cd.t1", 6},
                         {"C_mall.t1", 11},
                         {"C_month_card.t1", 11},
                         {"C_guild.t1", 8},
                         {"C_guild_create.t1", 6},
                         {"C_guild_invest.t1", 10},
                         {"C_mail.t1", 3},
                         {"C_quest.t1", 10},
                         {"C_daily.t1", 9},
                         {"C_achievement.t1", 10},
                         {"C_guild_head.t1", 3},
                         {"C_guild_donate.t1", 8},
                         {"C_guild_config.t1", 3},
                         {"C_guild_power.t1", 13},
                         {"C_system_open.t1", 5},
                         {"C_var.t1", 2}};

// Swallows the log text, so that output does not weigh on the measured times.
class QuietLog : public host::LogSink {
  public:
    void write(std::string_view) override {}
};

// The generated sets, each written once per run (production size and twice and four times that),
// with the host reading only the packaged copies of the one in use.
struct TableSet {
    std::string folder;
    size_t bytes = 0;

    explicit TableSet(int scale) {
        // One folder per process: two runs at once must not remove each other's tables.
        folder = (std::filesystem::temp_directory_path() /
                  ("harbor-bench-tables-" + std::to_string(getpid()) + "-" + std::to_string(scale)))
                     .string();
        bytes = runner::writeTableSet(folder, scale == 1 ? runner::TableSetSize{} : runner::TableSetSize::scaled(scale));
    }
    // Runs when the static map in tableSet is destroyed at normal process exit. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    ~TableSet() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Makes the set of this scale current and returns it, writing its files on the first request only.
// Call it before any read of a table: it also points the file lookup at the folder and silences
// the log. The reference stays valid for the rest of the run, as entries are never erased from the
// map.
TableSet& tableSet(int scale = 1) {
    // Static because the log sink is installed by pointer and stays in use after this function
    // returns.
    static QuietLog quiet;
    static std::map<int, std::unique_ptr<TableSet>> sets;
    auto& set = sets[scale];
    if (!set) set = std::make_unique<TableSet>(scale);
    auto& files = host::FileUtils::getInstance();
    // Done on every call, not just when a set is written, because the benchmark before may have
    // used another scale. The single readers, for example, are registered after the load at scale
    // 4 and must get scale 1 back.
    files.reset();
    files.setResourceRoot(set->folder);
    files.addSearchPath(set->folder);
    host::UIManager::getInstance()->setHostLocalSheet(true);
    host::setLogSink(&quiet);
    return *set;
}

// Heap bytes in use, mapped blocks included.
size_t heapInUse() {
    // The C library serves large requests, such as the buffer of a big vector, by mapping them
    // separately. Those bytes appear in hblkhd and not in uordblks, so only the sum shows what big
    // tables hold.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The whole start-up load: the 19 managers and their 44 reads, as the player state root runs it.
void BM_LoadTableSet(benchmark::State& state) {
    // Fetched before the loop, so that writing the files is not timed.
    const size_t bytes = tableSet(static_cast<int>(state.range(0))).bytes;
    size_t heldBytes = 0;
    for (auto _ : state) {
        // Taken anew in each iteration, after the previous load has been destroyed, so the
        // difference covers one load. The value of the last iteration is the one reported.
        const size_t before = heapInUse();
        loadAllConfigSheets();
        heldBytes = heapInUse() - before;
        benchmark::DoNotOptimize(BuildConfigManager::getInstance()->getConfigBuildingMaxLevel(1));
        benchmark::DoNotOptimize(ItemConfigManager::getInstance()->getItemSum());
        benchmark::DoNotOptimize(QuestSheetManager::getInstance()->getSumMainQuest());

        // Teardown is left out of the time but has to happen here: the next iteration must load
        // into new managers, and its heap baseline must not include this load.
        state.PauseTiming();
        destroyAllConfigSheets();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    // What the loaded tables hold on the heap, against the bytes of the files.
    state.counters["held_per_byte"] = static_cast<double>(heldBytes) / static_cast<double>(bytes);
}
// Bytes per second should stay about level over the three sizes; a falling rate means that the
// load grows faster than the tables.
BENCHMARK(BM_LoadTableSet)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// One reader at a time, to see where the load goes.
template <class Manager>
void readOneTable(benchmark::State& state, const char* file, void (Manager::*reader)()) {
    // This reads the file once just for its size, so tableSet must have run before.
    const size_t bytes = host::FileUtils::getInstance().getStringFromFile(file).size();
    for (auto _ : state) {
        (Manager::create()->*reader)();
        // Destroying the instance makes the next create() start from an empty manager, so each
        // pass reads the table into fresh state. Creation itself is inside the timed part.
        state.PauseTiming();
        Manager::destroyInstance();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Registers one benchmark per table, such as BM_ReadTable/C_item.t1, so a name filter can pick it.
// The lambda keeps the bare file pointer until the benchmark runs, so pass a string literal. The
// table set is requested inside the lambda, not here, so that registration at program start writes
// no files.
template <class Manager>
void registerReader(const char* file, void (Manager::*reader)()) {
    benchmark::RegisterBenchmark((std::string("BM_ReadTable/") + file).c_str(), [file, reader](
                                                                                    benchmark::State& state) {
        (void)tableSet();
        readOneTable(state, file, reader);
    })->Unit(benchmark::kMillisecond);
}

// The bool exists only so that its initialiser runs the registrations as the program starts.
// Manager is deduced from the member pointer, so a reader inherited from a base class would deduce
// the base, not the class named here.
const bool kReadersRegistered = [] {
    registerReader("C_ground.t1", &GroundConfigManager::reloadGroundSheet);
    registerReader("C_ground_buy.t1", &GroundConfigManager::reloadGroundBuySheet);
    registerReader("C_dialog.t1", &GroundConfigManager::reloadGroundDialogSheet);
    registerReader("C_build.t1", &BuildConfigManager::reloadBuildBaseSheet);
    registerReader("C_build_lvup.t1", &BuildConfigManager::reloadBuildLevelSheet);
    registerReader("C_time.t1", &PeriodConfigManager::reloadPeriodSheet);
    registerReader("C_tech.t1", &TechConfigManager::reloadTechSheet);
    registerReader("C_language.t1", &TechConfigManager::reloadLanguage);
    registerReader("C_path.t1", &PathConfigManager::reloadPathSheet);
    registerReader("C_event.t1", &EventConfigManager::reloadEventDialogSheet);
    registerReader("C_npc.t1", &EventConfigManager::reloadIncidentSheet);
    registerReader("C_drop.t1", &DropConfigManager::reloadDropSheet);
    registerReader("C_item.t1", &ItemConfigManager::reloadItemSheet);
    registerReader("C_manager.t1", &AdviserSheetManager::reloadAdviserSheet);
    registerReader("C_skill.t1", &AdviserSheetManager::reloadAdviserSkillSheet);
    registerReader("C_equip.t1", &EquipmentSheetManager::reloadEquipmentSheet);
    registerReader("C_shop.t1", &ShopSheetManager::reloadShopSheet);
    registerReader("C_quest.t1", &QuestSheetManager::reloadMainQuestSheet);
    registerReader("C_achievement.t1", &QuestSheetManager::reloadAchievedSheet);
    registerReader("C_guild_invest.t1", &GuildSheetManager::reloadGuildInvestSheet);
    registerReader("C_mail.t1", &MailSheetManager::reloadMailSheet);
    return true;
}();

void BM_TokeniseTableSet(benchmark::State& state) {
    (void)tableSet();
    // The texts are read ahead and kept in memory, so the loop times the splitting alone, without
    // file access.
    std::vector<std::pair<std::string, int>> texts;
    size_t bytes = 0;
    for (const auto& table : kTables) {
        texts.emplace_back(host::FileUtils::getInstance().getStringFromFile(table.file), table.width);
        bytes += texts.back().first.size();
    }
    for (auto _ : state) {
        size_t cells = 0;
        for (const auto& [text, width] : texts)
            SheetReader::forEachRow("bench", text, width, SheetCheck::None,
                                    [&](SheetRow& row) { cells += row.size(); });
        // Using the cell count keeps the optimiser from dropping the work.
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TokeniseTableSet)->Unit(benchmark::kMillisecond);

// The floor under the load: the same files read whole and every byte looked at once.
void BM_ReadAndScanTableSet(benchmark::State& state) {
    // The byte count comes from the set while the loop follows kTables, so the rate holds only
    // while both cover the same files.
    const size_t bytes = tableSet().bytes;
    auto& files = host::FileUtils::getInstance();
    for (auto _ : state) {
        size_t separators = 0;
        for (const auto& table : kTables) {
            const std::string text = files.getStringFromFile(table.file);
            // The unsigned type matters: the lead byte 0xE5 of a Chinese character is 229 here,
            // but as a signed char it would be -27 and count as a separator. Adding the comparison
            // as 0 or 1 avoids a branch per byte.
            for (unsigned char c : text) separators += c <= 0x20;
        }
        benchmark::DoNotOptimize(separators);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadAndScanTableSet)->Unit(benchmark::kMillisecond);

}  // namespace
