// The login snapshot of a late-game player applied at production size: the generated table set,
// every ground of the period built, thousands of items, hundreds of advisers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommonDef.h"
#include "main.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"
#include "runner/LateGameSnapshot.h"
#include "runner/TableSetGenerator.h"

namespace {

// The client started on the generated tables and the snapshot of the player, once per run.
struct LateGame {
    std::string folder;
    runner::FailureWatch quiet;
    std::unique_ptr<runner::HostWorld> world;
    std::string snapshot;

    LateGame() {
        folder =
            (std::filesystem::temp_directory_path() / ("harbor-bench-player-" + std::to_string(getpid())))
                .string();
        runner::writeTableSet(folder, runner::TableSetSize{});
        runner::HostSettings settings;
        settings.tablesDir = folder + "/";
        settings.seed = 1;
        world = std::make_unique<runner::HostWorld>(settings);
        harbor::main();
        snapshot = runner::lateGameSnapshot();
    }
    ~LateGame() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

LateGame& lateGame() {
    static LateGame game;
    return game;
}

void BM_ApplyLoginSnapshot(benchmark::State& state) {
    LateGame& game = lateGame();
    for (auto _ : state) {
        game.world->deliver(game.snapshot, harbor::K_SOCKET_SHAKEHAND_GAME);
        state.PauseTiming();
        game.world->transport().clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * game.snapshot.size()));
    state.counters["KB"] = static_cast<double>(game.snapshot.size()) / 1e3;
}
BENCHMARK(BM_ApplyLoginSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
