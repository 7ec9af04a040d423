/*
 * Checks the clock that keeps the city running: countdowns, production, tap pools, tap reports and
 * the resource sync. It runs only after the game is entered, and then works in ticks, at most one
 * per frame, when the elapsed time passes a whole second. The tests feed it frames of chosen
 * lengths and read the results from the building records, the bag and the list of sent requests.
 * That list keeps growing until it is cleared, so a count covers everything sent since the last
 * clearSent().
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CityFixture.h"
#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/UI/Layers/MainSceneUI.h"

namespace {

using namespace harbor;

// Counts the bar redraws that refreshItemUI asks of the main scene.
struct MainSceneProbe : MainSceneUI {
    void refreshMoneyUI() override { ++redraws; }
    // Left empty so that one refresh counts as one redraw. The tests never hand the probe to
    // anyone; constructing it is enough for it to receive the calls.
    void refreshResourceUI() override {}
    int redraws = 0;
};

class BuildingClock : public testing_world::CityFixture {
  protected:
    GameItemManager& bag() { return *GameItemManager::getInstance(); }
    int sentCount(int actionId) {
        int count = 0;
        for (int action : world.sentActions()) count += action == actionId;
        return count;
    }
};

TEST_F(BuildingClock, NothingMovesBeforeTheGameIsEntered) {
    setBuilding(2, 2, BuildingStatus::IN_UPGRADING, 5);
    setBuilding(3, 1, BuildingStatus::FINISH);
    ground(3).setClickFetchCurrentStorageCount(1);
    ground(3).clickFetchAddCache();
    bag().setProduce(101, 10);
    MainSceneProbe mainScene;

    // Long enough for two sync marks at 60 and 120 seconds and for the waiting tap to be reported,
    // had the clock been running.
    world.frames(130, 1.0);
    EXPECT_EQ(ground(2)._buildingCD, 5);
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 1);
    EXPECT_EQ(ground(3)._timer, 0);
    EXPECT_EQ(bag().getItemCount(101), 0);
    EXPECT_EQ(mainScene.redraws, 0);
    EXPECT_TRUE(world.sentActions().empty());

    enterGame();
    // One frame gives one tick; the 130 seconds spent waiting are not made up. The countdown goes
    // from 5 to 4, the pool gains 0.5 and the bag a fifth of 10.
    world.frames(1, 1.0);
    EXPECT_EQ(ground(2)._buildingCD, 4);
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 1.5);
    EXPECT_EQ(bag().getItemCount(101), 2);
    EXPECT_EQ(mainScene.redraws, 1);
}

TEST_F(BuildingClock, OneTickPerWholeSecondCrossedAtMostOncePerFrame) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        int ticks;
    };
    const std::vector<Case> cases = {
        {"a frame of 3.5 s", {3.5}, 1},
        {"a frame of 2.5 s", {2.5}, 1},
        {"two frames that reach 0.8 s", {0.4, 0.4}, 0},
        {"two frames of 0.5 s", {0.5, 0.5}, 1},
        {"a second of 60 fps frames", std::vector<double>(60, 1.0 / 60), 1},
        // A little past the mark: the sum of many short frames may end a hair before it.
        {"ten minutes of 60 fps frames", std::vector<double>(36001, 1.0 / 60), 600},
        {"ten minutes of 0.1 s frames", std::vector<double>(6001, 0.1), 600},
    };
    for (const Case& c : cases) {
        // A new client for each case starts the clock, the bag and the pool afresh, so that no
        // fraction of a second is carried into the next.
        UserData::destroyInstance();
        world.startClient();
        enterGame();
        registry().initBuildingDatas(1);
        setBuilding(2, 2, BuildingStatus::IN_UPGRADING, 100000);
        setBuilding(3, 1, BuildingStatus::FINISH);
        bag().setProduce(101, 5);
        for (double dt : c.frames) world.frames(1, dt);
        EXPECT_EQ(100000 - ground(2)._buildingCD, c.ticks) << c.what;
        EXPECT_DOUBLE_EQ(ground(3).getClickFetchCurrentStorageCount(), std::min(0.5 * c.ticks, 10.0))
            << c.what;
        EXPECT_DOUBLE_EQ(bag().getItemCount(101), c.ticks) << c.what;
    }
}

TEST(SecondCrossing, TheFloorsOfBothEndsDiffer) {
    struct Case {
        double before, after;
        bool crosses;
    };
    // Reaching a whole second counts, starting from one does not. Below zero the floor matters:
    // -0.5 to 0.1 goes from -1 to 0, though cutting off the fraction would give 0 for both. The
    // value 1.0e300 is past the range of the built-in integer types, so the comparison has to stay
    // in floating point.
    const std::vector<Case> cases = {
        {0, 0.5, false},   {0.9, 1.0, true},   {1.0, 1.0, false}, {1.0, 1.99, false},
        {2.5, 6.0, true},  {-0.5, 0.1, true},  {-1.5, -1.2, false}, {-1.2, -0.9, true},
        {-0.0, 0.0, false}, {9.0e15, 9.0e15 + 1, true}, {1.0e300, 1.0e300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crossesWholeSecond(c.before, c.after), c.crosses) << c.before << " -> " << c.after;
}

TEST_F(BuildingClock, GroundsAddedOrReplacedAfterTheClockRanAreTickedByTheNextFrame) {
    enterGame();
    setBuilding(2, 1, BuildingStatus::IN_BUILDING, 10);
    world.frames(1, 1.0);
    ASSERT_EQ(ground(2)._buildingCD, 9);

    // Makes a whole new record, so that ground 2 gets another object than the one already ticked.
    // A clock that held on to the old one would leave the new countdown at 20.
    auto record = [](int groundIdx, int countdown) {
        std::shared_ptr<BuildingData> made = BuildingData::create2();
        made->_groundIdx = groundIdx;
        made->_buildingSheetIdx = 1;
        made->_buildingLevel = 1;
        made->_buildingStatus = BuildingStatus::IN_BUILDING;
        made->_buildingCD = countdown;
        return made;
    };
    registry().setBuildingData(2, record(2, 20));
    registry().setBuildingData(7, record(7, 30));
    world.frames(1, 1.0);
    EXPECT_EQ(ground(2)._buildingCD, 19);
    EXPECT_EQ(ground(7)._buildingCD, 29);

    registry().clearBuildingData();
    world.clearSent();
    world.frames(2, 1.0);
    EXPECT_EQ(registry().getBuildingData2(7), nullptr);
    EXPECT_EQ(sentCount(K_SOCKET_GET_WORKING_TECH_BUILDING), 0);
}

TEST_F(BuildingClock, ACountdownRunsOutThenAsksEverySecondUntilTheFinishedPush) {
    struct Case {
        const char* what;
        int countdown;
        std::vector<int> countdownsAfter;  // after each of four ticks
        std::vector<int> asks;             // 1006 sent in each tick
    };
    // From 2, the first tick leaves 1 and asks nothing, the second reaches 0 and asks at once. A
    // count at or below 0 is left as it is, and each tick asks again until the server reports the
    // end.
    const std::vector<Case> cases = {
        {"from the build reply", 2, {1, 0, 0, 0}, {0, 1, 1, 1}},
        {"in progress at login", 0, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"below 0 from the server", -3, {-3, -3, -3, -3}, {1, 1, 1, 1}},
    };
    enterGame();
    for (const Case& c : cases) {
        setBuilding(2, 1, BuildingStatus::IN_BUILDING, c.countdown);
        for (size_t tick = 0; tick < c.asks.size(); ++tick) {
            world.clearSent();
            world.frames(1, 1.0);
            EXPECT_EQ(ground(2)._buildingCD, c.countdownsAfter[tick]) << c.what << ", tick " << tick;
            EXPECT_EQ(sentCount(K_SOCKET_GET_WORKING_TECH_BUILDING), c.asks[tick])
                << c.what << ", tick " << tick;
        }
    }
    deliver(R"({"ActionId":3335,"BL":{"2":{"BUID":902,"CID":2,"LV":1,"ST":0}}})");
    world.clearSent();
    world.frames(3, 1.0);
    EXPECT_EQ(sentCount(K_SOCKET_GET_WORKING_TECH_BUILDING), 0);
}

TEST_F(BuildingClock, GroundsRunningOutTogetherShareOneRequestPerFrame) {
    enterGame();
    setBuilding(1, 2, BuildingStatus::IN_UPGRADING, 0);
    setBuilding(2, 1, BuildingStatus::IN_BUILDING, 1);
    setBuilding(4, 3, BuildingStatus::IN_UPGRADING, 0);
    world.frames(1, 1.0);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_WORKING_TECH_BUILDING});
    // 61 frames and not 60, because the sum of sixty sixtieths may fall just short of the next
    // second. One tick falls within them, which makes the total 2 with the request above.
    world.frames(61, 1.0 / 60);  // the frames between two whole seconds ask nothing
    EXPECT_EQ(sentCount(K_SOCKET_GET_WORKING_TECH_BUILDING), 2);
}

TEST_F(BuildingClock, ProductionEachWholeSecondIsAFifthOfTheFiveSecondAmount) {
    enterGame();
    MainSceneProbe mainScene;
    bag().setProduce(101, 12);
    bag().setProduce(201, -5);
    bag().setProduce(301, 0);
    bag().setProduce(777, 40);  // not in the item table: it has no place in the bag
    bag().setItem(301, 7);

    // A single tick, although the frame covers two whole seconds: 12 gives 2.4 and -5 takes 1,
    // even from an empty stock, which goes below zero.
    world.frames(1, 2.5);
    EXPECT_DOUBLE_EQ(bag().getItemCount(101), 2.4);
    EXPECT_DOUBLE_EQ(bag().getItemCount(201), -1);
    EXPECT_EQ(bag().getItemCount(301), 7);
    EXPECT_EQ(mainScene.redraws, 1);
    world.frames(2, 1.0);
    EXPECT_DOUBLE_EQ(bag().getItemCount(101), 7.2);
    EXPECT_EQ(mainScene.redraws, 3);

    for (int item : {101, 201}) bag().setProduce(item, 0);
    const auto before = bag().getAllMyItem();
    world.frames(3, 1.0);
    EXPECT_EQ(bag().getAllMyItem(), before);
    EXPECT_EQ(mainScene.redraws, 3) << "nothing produced, nothing redrawn";
}

TEST_F(BuildingClock, ResourceSyncEverySixtySecondsUnlessTapsWait) {
    enterGame();
    setBuilding(3, 1, BuildingStatus::FINISH);
    BuildingData& farm = ground(3);
    std::vector<double> syncs;
    double now = 0;
    auto runTo = [&](double end) {
        for (; now + 0.25 <= end + 1e-9; now += 0.25) {
            world.clearSent();
            world.frames(1, 0.25);
            if (sentCount(K_SOCKET_SYNC_RESOURCE)) syncs.push_back(now + 0.25);
        }
    };
    runTo(178.5);
    farm.clickFetchAddCache();  // still waiting to be reported at the 180-second mark
    runTo(250);
    // The sync due at 180 is dropped, not put off: the tap from 178.5 is only 1.5 seconds old then
    // and not yet reported, and the next sync comes at 240.
    EXPECT_EQ(syncs, (std::vector<double>{60, 120, 240}));

    // A report that falls due in the frame of a sync goes first and lets the sync through.
    runTo(296.5);
    // Tapped at 296.5, so the frame that ends at 300 finds it 3.5 seconds old, past the wait of 3,
    // and is a sync mark as well.
    farm.clickFetchAddCache();
    world.clearSent();
    world.frames(1, 3.5);
    EXPECT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_CLICK_FETCH, K_SOCKET_SYNC_RESOURCE}));
}

TEST_F(BuildingClock, TapPoolsRegrowUpToTheirCapacity) {
    struct Case {
        int groundIdx;
        double pool;
        std::vector<double> after;  // after each of three ticks
    };
    const std::vector<Case> cases = {
        {3, 9, {9.5, 10, 10}},    // the farm: one unit every 2 seconds
        {3, 12.5, {10, 10, 10}},  // set above its capacity by a reply
        {6, 3, {3, 3, 3}},        // the mill does not regrow
        {6, 25, {20, 20, 20}},    // but is still held to its capacity
    };
    enterGame();
    for (const Case& c : cases) {
        BuildingData& record = ground(c.groundIdx);
        // An amount over the capacity is cut back by the end of the next tick: 12.5 on the farm
        // becomes 10 at the first, rather than growing to 13.
        record.setClickFetchCurrentStorageCount(c.pool);
        for (double expected : c.after) {
            world.frames(1, 1.0);
            EXPECT_DOUBLE_EQ(record.getClickFetchCurrentStorageCount(), expected) << "ground " << c.groundIdx;
        }
    }
    // Not a tap building: the pool is left alone.
    ground(1).setClickFetchCurrentStorageCount(4);
    world.frames(2, 1.0);
    EXPECT_EQ(ground(1).getClickFetchCurrentStorageCount(), 4);
}

TEST_F(BuildingClock, ABurstOfTapsIsReportedOnceMoreThanThreeSecondsAfterTheLast) {
    enterGame();
    setBuilding(3, 1, BuildingStatus::FINISH);
    BuildingData& farm = ground(3);
    double previous = 0;
    for (double tap : {10.2, 10.9, 11.5, 12.0, 12.6}) {
        world.frames(1, tap - previous);
        previous = tap;
        farm.clickFetchAddCache();
    }
    const double lastTap = farm._clickFetchLastTimer;
    world.clearSent();
    // exchange() hands back the old time while storing the new one, so the frames last 0.4, 1 and
    // 1 seconds and end on 13, 14 and 15.
    for (int second = 13; second <= 15; ++second) world.frames(1, second - std::exchange(previous, second));
    EXPECT_EQ(sentCount(K_SOCKET_CLICK_FETCH), 0) << "2.4 s after the last tap at the 15-second tick";

    world.frames(1, 1.0);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"POS=3", "NUM=5", "ActionId=1014"}));
    EXPECT_EQ(farm._clickFetchCachedCount, 0);
    EXPECT_EQ(farm._clickFetchLastTimer, lastTap) << "the tap interval still counts from the last tap";
    EXPECT_EQ(registry().getClickFetchCachedBuilding(), nullptr);

    world.frames(10, 1.0);
    EXPECT_EQ(sentCount(K_SOCKET_CLICK_FETCH), 1);
}

TEST_F(BuildingClock, ATapReportWaitsForMoreThanThreeSecondsNotExactlyThree) {
    enterGame();
    setBuilding(3, 1, BuildingStatus::FINISH);
    // Whole-second frames keep the times exact, so the difference 5 - 2 is exactly 3 and tests the
    // limit itself.
    world.frames(2, 1.0);
    ground(3).clickFetchAddCache();  // at record time 2 exactly
    world.clearSent();
    world.frames(3, 1.0);
    EXPECT_EQ(sentCount(K_SOCKET_CLICK_FETCH), 0) << "the tick at 5 s is exactly 3 s after the tap";
    world.frames(1, 1.0);
    EXPECT_EQ(sentCount(K_SOCKET_CLICK_FETCH), 1) << "the tick at 6 s is 4 s after it";
}

}  // namespace
