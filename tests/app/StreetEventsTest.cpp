#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Data/EventManager.h"
#include "app/GlobalFunction.h"
#include "host/KeyValueStore.h"
#include "host/Random.h"
#include "host/UIManager.h"
#include "runner/StandInCityMap.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;
using testing_world::SheetFiles;
using testing_world::TestWorld;

// Street-event rows: id, car, period, event dialog, chance, cool-down, path, sound.
std::string row(int id, int period, int ratio, int cd) {
    return std::to_string(id) + " car_ " + std::to_string(period) + " " + std::to_string(id + 100) + " " +
           std::to_string(ratio) + " " + std::to_string(cd) + " " + std::to_string(id + 200) + " -1\n";
}

int64_t wall() {
    return host::UIManager::getInstance()->getCurrentTimeSecond();
}

int64_t stored(int eventHappenId) {
    return host::KeyValueStore::getInstance().getIntegerForKey("eventHappenId" +
                                                               std::to_string(eventHappenId));
}

// A client in period 1 with the given street-event rows, the game entered and a city map.
class StreetEvents : public ::testing::Test {
  protected:
    void start(const std::string& rows, bool withMap = true) {
        files.packaged("C_npc.t1", rows);
        world.startClient();
        world.deliver(LoginSnapshotBuilder().period(1).text(), 1001);
        gIsEnterGame = true;
        if (withMap) map = std::make_unique<runner::StandInCityMap>();
    }
    // One frame of a whole second: one check.
    void check(int times = 1) { world.frames(times, 1.0); }
    void script(std::deque<int> draws) { host::Random::getInstance().script(std::move(draws)); }
    size_t drawsLeft() { return host::Random::getInstance().scriptedLeft(); }

    TestWorld world;
    SheetFiles files{world};
    std::unique_ptr<runner::StandInCityMap> map;
};

TEST_F(StreetEvents, ASureRowHappensAtOnceAndAgainOnlyAfterItsCoolDownWithNoCar) {
    start(row(7, 1, 10000, 300));
    check();
    ASSERT_EQ(map->carsCreated(), 1);
    const auto& car = map->cars().at(7);
    EXPECT_EQ(car.eventDialogId, 107);
    EXPECT_EQ(car.pathId, 207);
    const int64_t first = wall();
    EXPECT_EQ(EventManager::getInstance()->getEventTime(7), first);
    // Written through to the file, not only kept in memory.
    host::KeyValueStore::getInstance().reload();
    EXPECT_EQ(stored(7), first);

    // The car drives for a while; then the cool-down still has to pass on the wall clock.
    check(10);
    map->removeCar(7);
    std::vector<int64_t> happenedAt;
    for (int i = 0; i < 600 && happenedAt.empty(); ++i) {
        check();
        if (map->carsCreated() == 2) happenedAt.push_back(wall());
    }
    ASSERT_EQ(happenedAt.size(), 1u);
    EXPECT_EQ(happenedAt[0], first + 300);
}

TEST_F(StreetEvents, DrawsFollowTheRowsInIdOrderAndStopAtTheFirstCar) {
    struct Case {
        const char* name;
        std::deque<int> draws;
        bool carOfAnotherEvent;
        std::vector<int> carsAfter;
        size_t drawsLeft;
    };
    const Case cases[] = {
        {"lower id wins, the other does not draw", {5000, 1}, false, {3}, 1},
        {"lower id misses, the next draws", {5001, 1}, false, {9}, 0},
        {"both miss, then the chance of 0", {9000, 9000, 1}, false, {}, 0},
        {"a car on the map stops every draw", {1, 1}, true, {40}, 2},
    };
    // Row 4 is of period 2 and never draws; row 11 has a chance of 0.
    start(row(9, 1, 5000, 0) + row(3, 1, 5000, 0) + row(4, 2, 10000, 0) + row(11, 1, 0, 0));
    for (const Case& c : cases) {
        map = std::make_unique<runner::StandInCityMap>();
        if (c.carOfAnotherEvent) map->createCar(40, 1, 1);
        script(c.draws);
        check();
        EXPECT_EQ(drawsLeft(), c.drawsLeft) << c.name;
        std::vector<int> cars;
        for (const auto& [id, car] : map->cars()) cars.push_back(id);
        EXPECT_EQ(cars, c.carsAfter) << c.name;
    }
}

TEST_F(StreetEvents, AChanceOfZeroNeverHappens) {
    start(row(2, 1, 0, 0));
    script(std::deque<int>(50, 1));
    check(50);
    EXPECT_EQ(map->carsCreated(), 0);
    EXPECT_EQ(stored(2), 0);
}

TEST_F(StreetEvents, NothingIsDrawnOrStoredBeforeTheGameIsEnteredOrWithoutACityMap) {
    start(row(1, 1, 10000, 0), /*withMap=*/false);
    script({1, 1, 1});
    check(3);
    EXPECT_EQ(drawsLeft(), 3u);
    EXPECT_EQ(stored(1), 0);

    map = std::make_unique<runner::StandInCityMap>();
    gIsEnterGame = false;
    check(3);
    EXPECT_EQ(drawsLeft(), 3u);
    gIsEnterGame = true;
    check();
    EXPECT_EQ(map->carsCreated(), 1);
}

TEST_F(StreetEvents, OneCheckPerFrameOnWholeSecondsOfEnteredTime) {
    start(row(1, 1, 5000, 0));
    script({9000, 9000, 9000});
    world.frames(1, 3.5);  // a long frame still checks once
    EXPECT_EQ(drawsLeft(), 2u);
    world.frames(1, 0.4);  // 3.9: no whole second crossed
    EXPECT_EQ(drawsLeft(), 2u);
    world.frames(1, 0.2);
    EXPECT_EQ(drawsLeft(), 1u);
}

class StreetEventsAcrossRuns : public ::testing::Test {
  protected:
    StreetEventsAcrossRuns() { std::filesystem::create_directories(dir); }
    ~StreetEventsAcrossRuns() override { std::filesystem::remove_all(dir); }

    // One run of the whole client on the same writable folder; the wall clock starts at `wallAt`
    // and the first check comes one second later. Answers whether a car came at that check.
    bool runOnce(int64_t wallAt) {
        runner::HostSettings settings;
        settings.writableDir = dir;
        TestWorld world(settings);
        SheetFiles files(world);
        files.packaged("C_npc.t1", row(12, 1, 10000, 300));
        world.clock().setWall(wallAt);
        world.startClient();
        world.deliver(LoginSnapshotBuilder().period(1).text(), 1001);
        gIsEnterGame = true;
        runner::StandInCityMap map;
        world.frames(1, 1.0);
        return map.carsCreated() == 1;
    }

    const std::string dir =
        testing::TempDir() + "street-events-" + testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(StreetEventsAcrossRuns, TheLastTimeSurvivesARestartOnTheSameStore) {
    const int64_t base = 1'800'000'000;
    ASSERT_TRUE(runOnce(base - 1));  // happens at `base`, stored under "eventHappenId12"
    struct Case {
        int64_t reopenedAt;
        bool happens;
    };
    // Closed 100 s after the car and reopened 200 s later: the cool-down ran while closed.
    const Case cases[] = {{base + 100, false}, {base + 300, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(runOnce(c.reopenedAt - 1), c.happens) << c.reopenedAt - base;
    }
}

TEST_F(StreetEventsAcrossRuns, AStoredTimeAfterNowKeepsTheRowSilentUntilTheCoolDownHasPassed) {
    const int64_t base = 1'800'000'000;
    ASSERT_TRUE(runOnce(base + 999));  // stored base + 1000; the clock is then set back
    EXPECT_FALSE(runOnce(base - 1));
    EXPECT_FALSE(runOnce(base + 1298));
    EXPECT_TRUE(runOnce(base + 1299));
}

}  // namespace
