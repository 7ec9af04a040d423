/*
 * Plays a small keyframed effect and checks the nodes it moves, its end callback and its life with
 * its target node. The fixture loads the layout from text, attaches it and runs its timeline as an
 * action; a test then starts it from frame 0 or pauses it on a frame, and steps the world. At
 * normal speed one world frame is one timeline frame, so frame counts can be read straight off the
 * keys.
 */
#include <gtest/gtest.h>

#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutLoader.h"
#include "support/TestWorld.h"

namespace {

using host::ActionTimeline;
using host::Node;

// 30 frames at 60 per second: half a second at the authored speed.
constexpr const char* kEffect = R"({
  "root": {"kind": "Node", "name": "fx", "children": [{"kind": "Sprite", "name": "_glow"}]},
  "timeline": {"duration": 30, "frameRate": 60, "nodes": {
    "_glow": {"position": [[0, [0, 0]], [30, [0, 60]]],
              "scale": [[0, 1], [30, [2, 3]]],
              "rotation": [[0, 0], [30, 90]],
              "opacity": [[0, 0], [10, 255]],
              "visible": [[0, false], [15, true]]},
    "fx": {"position": [[0, [5, 5]]]}}}
})";

struct ActionTimelineTest : ::testing::Test {
    testing_world::TestWorld world;
    std::shared_ptr<Node> scene = world.runEmptyScene();
    std::shared_ptr<Node> fx;
    std::shared_ptr<ActionTimeline> timeline;
    int ends = 0;

    void SetUp() override {
        auto loaded = host::LayoutLoader::getInstance()->loadFromText(kEffect, "fx.csb");
        ASSERT_TRUE(loaded) << loaded.error;
        fx = loaded.node;
        timeline = loaded.timeline;
        scene->addChild(fx);
        fx->runAction(timeline);
        timeline->setTag(9532);
    }
    // Sets speed and callback before starting from frame 0, and can be called again to replay the
    // same timeline.
    void play(bool loop, double speed) {
        timeline->setTimeSpeed(speed);
        timeline->setLastFrameCallFunc([this] { ++ends; });
        timeline->gotoFrameAndPlay(0, loop);
    }
    Node& glow() { return *fx->getChildByName("_glow"); }
};

TEST_F(ActionTimelineTest, KeysMoveTheNamedNodesAndAPlayOnceStaysOnItsLastFrame) {
    play(false, 1.0);
    // Half of the 30 frames: y is 30 of 60, the rotation 45 of 90, and the scale is half way from
    // 1 on both axes to 2 and 3.
    world.frames(15);
    EXPECT_DOUBLE_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_NEAR(glow().getPositionY(), 30, 1e-9);
    EXPECT_NEAR(glow().getScaleX(), 1.5, 1e-9);
    EXPECT_NEAR(glow().getScaleY(), 2, 1e-9);
    EXPECT_NEAR(glow().getRotation(), 45, 1e-9);
    EXPECT_EQ(glow().getOpacity(), 255);             // held after its last key
    EXPECT_TRUE(glow().isVisible());                 // switched at its key, not faded
    EXPECT_EQ(fx->getPosition(), host::Vec2(5, 5));  // the root is addressed by its own name

    world.frames(15);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_DOUBLE_EQ(timeline->getCurrentFrame(), 30);

    world.frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(glow().getPositionY(), 60, 1e-9);
    EXPECT_NEAR(glow().getRotation(), 90, 1e-9);
    EXPECT_EQ(fx->getActionByTag(9532), timeline.get());  // still readable by its tag
}

TEST_F(ActionTimelineTest, OpacityAndVisibilityBetweenKeys) {
    timeline->gotoFrameAndPause(5);
    // Frame 5 lies half way between the opacity keys at 0 and 10, but before the visibility key at
    // 15, so the node is still hidden. The step also shows that a paused timeline does not move
    // on.
    world.frames(1);
    EXPECT_EQ(glow().getOpacity(), 128);  // 127.5 rounds up
    EXPECT_FALSE(glow().isVisible());
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_DOUBLE_EQ(timeline->getCurrentFrame(), 5);
}

TEST_F(ActionTimelineTest, HalfSpeedTakesTwiceAsLong) {
    for (double speed : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE(speed);
        ends = 0;
        play(false, speed);
        // Gives 30, 60 and 15 frames for the three speeds; adding 0.5 makes the cast round instead
        // of cutting off.
        int framesToEnd = static_cast<int>(30 / speed + 0.5);
        world.frames(framesToEnd - 1);
        EXPECT_EQ(ends, 0);
        world.frames(1);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(ActionTimelineTest, AnEndCallbackMayRemoveItsNode) {
    std::weak_ptr<Node> watch = fx;
    timeline->setLastFrameCallFunc([this] { timeline->getTarget()->removeFromParent(); });
    timeline->gotoFrameAndPlay(0, false);
    // Leaves the scene as the node's owner, so the removal in the callback destroys it while its
    // own action is being stepped. The callback therefore reaches the node through the timeline,
    // which the fixture still holds.
    fx.reset();
    world.frames(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(timeline->getTarget(), nullptr);
}

TEST_F(ActionTimelineTest, ALoopRunsUntilItsNodeIsRemoved) {
    play(true, 1.0);
    // Three loops of 30 and 5 frames into the fourth.
    world.frames(95);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_NEAR(timeline->getCurrentFrame(), 5, 1e-6);

    world.frames(1, 10.0);  // one long frame spans many loops: the end is reported once
    EXPECT_EQ(ends, 4);

    // The fixture still holds fx, so its actions can be counted after the removal. Sixty more
    // frames would have added two ends had the loop gone on.
    fx->removeFromParent();
    world.frames(60);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(timeline->getTarget(), nullptr);
    EXPECT_EQ(fx->getNumberOfRunningActions(), 0u);
}

}  // namespace
