/*
 * Steps the shared scheduler with frames of chosen length and compares which callbacks ran, in
 * what order and with what elapsed time. The first tests schedule directly under an arbitrary
 * owner address; the last two go through a node, whose place in the running scene decides whether
 * its timers advance. Timers change only when the world steps a frame, so each expectation belongs
 * to an exact number of frames.
 */
#include <gtest/gtest.h>

#include "host/scene/Director.h"
#include "host/scene/Scheduler.h"
#include "support/TestWorld.h"

namespace {

struct SchedulerTest : ::testing::Test {
    testing_world::TestWorld world;
    host::Scheduler& scheduler = *host::Scheduler::getInstance();
    std::vector<std::string> calls;
    int owner = 0;  // any address serves as an owner
};

TEST_F(SchedulerTest, PerFrameCallbacksRunBeforeIntervalCallbacksEachInScheduleOrder) {
    // Scheduled first yet called last. The 0.25 s frame is longer than 1/60 s, so the interval is
    // due in the same frame as the other two.
    scheduler.schedule([&](double) { calls.push_back("interval"); }, &owner, 1.0 / 60);
    scheduler.schedule([&](double dt) { calls.push_back("frame " + std::to_string(dt)); }, &owner, 0);
    scheduler.schedule([&](double) { calls.push_back("frame2"); }, &owner, 0);
    world.frames(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame 0.250000", "frame2", "interval"}));
}

TEST_F(SchedulerTest, AnIntervalFiresOncePerFrameWithTheElapsedTimeThenCountsFromZero) {
    std::vector<double> ticks;
    int id = scheduler.schedule([&](double dt) { ticks.push_back(dt); }, &owner, 0.1);
    EXPECT_GT(id, 0);
    world.frames(6);  // 6 x 1/60 s sums to just below 0.1: the rounding must not cost a frame
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 0.1, 1e-9);
    world.frames(1, 3.5);  // a long frame: one call with all of it, no burst
    // The count restarted at zero after the long frame instead of keeping what exceeded 0.1, so
    // 0.05 s is not enough and the next 0.05 s completes the interval.
    world.frames(1, 0.05);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_DOUBLE_EQ(ticks[1], 3.5);
    world.frames(1, 0.05);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(SchedulerTest, UnschedulingTakesEffectAtOnceAndNewTimersWaitForTheNextFrame) {
    int later = 0;
    int self = 0;
    // Declared ahead and captured by reference, because the first callback needs the id of a timer
    // that is scheduled after it. The callback runs only once a frame is stepped, when both ids
    // are set.
    int laterId = 0;
    self = scheduler.schedule(
        [&](double) {
            calls.push_back("self");
            scheduler.unschedule(self);
            scheduler.unschedule(laterId);
            scheduler.schedule([&](double) { calls.push_back("added"); }, &owner, 0);
        },
        &owner, 0);
    laterId = scheduler.schedule([&](double) { ++later; }, &owner, 0);
    world.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(scheduler.isScheduled(self));
    world.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST_F(SchedulerTest, NodeTimersRunOnlyWhileTheNodeRunsAndEndAtCleanup) {
    auto scene = world.runEmptyScene();
    auto page = host::Node::create();
    double counted = 0;
    int id = page->schedule([&](double dt) { counted += dt; }, 0);
    world.frames(3, 0.1);
    EXPECT_EQ(counted, 0);  // not in the scene yet

    scene->addChild(page);
    world.frames(2, 0.1);
    EXPECT_NEAR(counted, 0.2, 1e-12);

    page->removeFromParent(false);  // exit without cleanup pauses
    world.frames(2, 0.1);
    scene->addChild(page);
    world.frames(1, 0.1);
    // The two frames spent outside the scene add nothing: 0.2 from before plus one frame of 0.1.
    EXPECT_NEAR(counted, 0.3, 1e-12);
    EXPECT_TRUE(page->isScheduled(id));

    page->removeFromParent();
    EXPECT_FALSE(page->isScheduled(id));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(SchedulerTest, ScheduleUpdateCallsTheNodesUpdateEveryFrame) {
    struct Ticker : host::Node {
        double total = 0;
        void update(double dt) override { total += dt; }
    };
    auto scene = world.runEmptyScene();
    auto ticker = std::make_shared<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->scheduleUpdate();  // once is enough
    world.frames(4, 0.25);
    // Four frames of 0.25 s make 1.0; a second registration would have doubled it.
    EXPECT_DOUBLE_EQ(ticker->total, 1.0);
    ticker->unscheduleUpdate();
    world.frames(1, 0.25);
    EXPECT_DOUBLE_EQ(ticker->total, 1.0);
}

}  // namespace
