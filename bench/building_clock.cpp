// The building clock runs every frame on the phone: a city of 50, 200 or 800 grounds (tap pools,
// running upgrades, four produced resources) over 10,000 frames at 60 fps. The target is a few
// microseconds a frame, and a cost that grows with the grounds and no faster.
#include <benchmark/benchmark.h>

#include <string_view>

#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "host/Log.h"
#include "runner/HostWorld.h"

namespace {

using namespace harbor;

constexpr int kFrames = 10000;
constexpr double kFrameTime = 1.0 / 60;

class QuietLog : public host::LogSink {
  public:
    void write(std::string_view) override {}
};

// The packaged tables, the player state, and the city entered.
struct City {
    QuietLog quiet;
    runner::HostWorld world{runner::HostSettings{}};

    explicit City(int grounds) {
        host::setLogSink(&quiet);
        UserData::create();
        BuildingManager* registry = BuildingManager::getInstance();
        for (int groundIdx = 1; groundIdx <= grounds; ++groundIdx) {
            std::shared_ptr<BuildingData> record = BuildingData::create2();
            record->_groundIdx = groundIdx;
            record->_buildingSheetIdx = groundIdx % 8 + 1;  // buildings 3 and 5 are tapped
            record->_mergeStep = 1;
            record->_buildingLevel = 2;
            record->_buildingServerUUID = 1000 + groundIdx;
            // One in ten upgrading, with a countdown that outlasts the run.
            record->_buildingStatus =
                groundIdx % 10 == 0 ? BuildingStatus::IN_UPGRADING : BuildingStatus::FINISH;
            record->_buildingCD = 10'000'000;
            registry->setBuildingData(groundIdx, std::move(record));
        }
        for (int item : {100, 101, 201, 301}) GameItemManager::getInstance()->setProduce(item, 12);
        gIsEnterGame = true;
    }
    ~City() { host::setLogSink(nullptr); }
};

void BM_BuildingClock(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    BuildingManager* registry = BuildingManager::getInstance();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame) registry->update(kFrameTime);
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildingClock)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
