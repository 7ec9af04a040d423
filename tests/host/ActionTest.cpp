/*
 * Checks how timed actions change nodes as simulated time passes, and the easing curves that bend
 * that time. The fixture puts one node under an empty running scene; a test starts actions on it,
 * moves the clock with world.advance, or with world.frames for a chosen frame length, and then
 * reads the node. Callbacks made by mark append to calls, which shows the order of steps. Some
 * tests spread a duration over many short frames, others push one long frame through several steps
 * at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/actions/ActionEase.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/Easing.h"
#include "host/actions/FadeIn.h"
#include "host/actions/FadeOut.h"
#include "host/actions/Hide.h"
#include "host/actions/MoveBy.h"
#include "host/actions/MoveTo.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/Repeat.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/actions/ScaleBy.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/actions/Show.h"
#include "host/actions/Spawn.h"
#include "host/scene/ActionManager.h"
#include "host/scene/Director.h"
#include "support/TestWorld.h"

namespace {

using namespace host;

TEST(Easing, SamplePointsOfEveryCurve) {
    struct Case {
        const char* curve;
        double t;
        double expected;
    };
    // A name that matches none of the four comparisons falls through to the elastic curve with
    // period 0.3, so a misspelt name in the table would be checked against the wrong curve.
    auto curve = [](const std::string& name, double t) {
        if (name == "in 3.5") return easing::easeIn(t, 3.5);
        if (name == "out 2") return easing::easeOut(t, 2);
        if (name == "inout 2") return easing::easeInOut(t, 2);
        if (name == "expo out") return easing::exponentialOut(t);
        return easing::elasticOut(t, 0.3);
    };
    const Case cases[] = {
        {"in 3.5", 0, 0},
        {"in 3.5", 0.5, std::pow(0.5, 3.5)},
        {"in 3.5", 1, 1},
        {"out 2", 0.25, 0.5},
        {"out 2", 1, 1},
        {"inout 2", 0.25, 0.125},
        {"inout 2", 0.5, 0.5},
        {"inout 2", 0.75, 0.875},
        {"inout 2", 1, 1},
        {"expo out", 0, 0},
        {"expo out", 0.1, 0.5},
        {"expo out", 0.5, 1 - 1.0 / 32},
        {"expo out", 0.999, 1 - std::pow(2, -9.99)},
        {"expo out", 1, 1},  // exactly, not 1 - 2^-10
        {"elastic 0.3", 0, 0},
        {"elastic 0.3", 0.075, 1},  // sin(0) at t = period / 4
        {"elastic 0.3", 0.15, 1 + std::pow(2, -1.5)},
        {"elastic 0.3", 0.3, 1 - std::pow(2, -3)},
        {"elastic 0.3", 1, 1},
    };
    for (const auto& c : cases) {
        double v = curve(c.curve, c.t);
        // The end points must be exact, because an eased action lands on its target only if the
        // curve gives exactly 1 there. Points between go through pow and sin, so they get a
        // tolerance.
        if (c.t == 1 || c.t == 0)
            EXPECT_EQ(v, c.expected) << c.curve << " at " << c.t;
        else
            EXPECT_NEAR(v, c.expected, 1e-12) << c.curve << " at " << c.t;
    }
}

// Members are initialised in the order they are declared: the world makes the scene, and addNode
// needs the scene to attach the node. Moving node above scene would use a scene that does not
// exist yet.
struct ActionTest : ::testing::Test {
    testing_world::TestWorld world;
    std::shared_ptr<Node> scene = world.runEmptyScene();
    std::shared_ptr<Node> node = addNode();
    std::vector<std::string> calls;

    std::shared_ptr<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    // The text is captured by copy, so a literal passed as a temporary is still there when the
    // callback runs, frames later.
    std::shared_ptr<CallFunc> mark(const std::string& text) {
        return CallFunc::create([this, text] { calls.push_back(text); });
    }
};

TEST_F(ActionTest, RelativeMovesEndExactlyAtStartPlusDelta) {
    node->setPosition(0.1, 667);
    node->runAction(EaseExponentialOut::create(MoveBy::create(0.5, {0.2, -200})));
    // Half time on the exponential curve gives 1 - 2^-5 = 0.96875, so the node has moved 193.75 of
    // its 200 points down and stands at y = 473.25, between the two bounds.
    world.advance(0.25);
    EXPECT_GT(node->getPositionY(), 467);
    EXPECT_LT(node->getPositionY(), 667 - 190);  // eased: most of the way by half time
    world.advance(0.25);
    // The expected x is written as a sum because 0.1 + 0.2 in doubles is not the literal 0.3.
    EXPECT_EQ(node->getPosition(), Vec2(0.1 + 0.2, 667 - 200.0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Absolute targets land exactly too.
    node->runAction(Spawn::create(MoveTo::create(0.3, {9999, 9999}), ScaleTo::create(0.3, 0.07, 0.8),
                                  RotateBy::create(0.3, 90), FadeTo::create(0.3, 70)));
    world.advance(0.3);
    EXPECT_EQ(node->getPosition(), Vec2(9999, 9999));
    EXPECT_EQ(node->getScaleX(), 0.07);
    EXPECT_EQ(node->getScaleY(), 0.8);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 70);
}

TEST_F(ActionTest, AnActionStartedBeforeEnterBeginsAtEnterWithTheStateThen) {
    auto card = Node::create();
    card->setScale(0.95);
    card->runAction(Sequence::create(ScaleTo::create(0.1, 1.05), ScaleTo::create(0.1, 1.0)));
    card->runAction(MoveBy::create(0.5, {0, -200}));
    world.advance(1.0);
    EXPECT_EQ(card->getScale(), 0.95);  // not running: nothing moves
    card->setPosition(50, 400);         // placed after the action was made
    scene->addChild(card);
    // The clock starts at the enter, not at runAction: the second that passed before it counts for
    // nothing. The scale goes from 0.95 to 1.05 in this first tenth, and the move runs from y =
    // 400, ending at 200 after 0.5 s.
    world.advance(0.1);
    EXPECT_NEAR(card->getScale(), 1.05, 1e-9);
    world.advance(0.4);
    EXPECT_EQ(card->getScale(), 1.0);
    EXPECT_EQ(card->getPosition(), Vec2(50, 200));
}

TEST_F(ActionTest, SequenceAndSpawnLastTheSumAndTheLongestOfTheirParts) {
    auto seq = Sequence::create(MoveBy::create(0.3, {30, 0}), mark("mid"), DelayTime::create(0.2),
                                MoveBy::create(0.5, {0, 10}), mark("end"));
    // The parts of the sequence add up to 0.3 + 0.2 + 0.5 = 1.0, with the callbacks taking no
    // time. The spawn takes the longer of 0.8 and 0.5, so its fade is over 0.3 s before "spawned"
    // may run.
    auto spawn = Spawn::create(MoveBy::create(0.8, {0, 150}), FadeOut::create(0.5));
    EXPECT_DOUBLE_EQ(seq->getDuration(), 1.0);
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 0.8);

    node->runAction(seq);
    auto other = addNode();
    other->runAction(Sequence::create(spawn, mark("spawned")));
    world.advance(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid"}));
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    // Now at 0.8 s: the spawn has just ended, while the first sequence is 0.3 s into its last
    // move.
    world.advance(0.5);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(other->getPosition(), Vec2(0, 150));
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "spawned"}));
    world.advance(0.2 - 1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "spawned"}));  // one frame short of 1.0 s
    world.advance(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "spawned", "end"}));
    EXPECT_EQ(node->getPosition(), Vec2(30, 10));
}

TEST_F(ActionTest, OneLongFrameRunsEveryStepItCrossesInOrder) {
    node->runAction(Sequence::create(mark("a"), MoveBy::create(0.2, {10, 0}), mark("b"), Hide::create(),
                                     DelayTime::create(0.2), mark("c"), Show::create()));
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1, {0, 1}), mark("r")), 3));
    // The steps last 0.4 s and 0.3 s, so both actions end inside this single frame. The first one
    // runs through to its end before the second steps, hence no "r" between the letters. Their
    // moves add up on the shared node: 10 across from one, three times 1 up from the other.
    world.frames(1, 5.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "r", "r", "r"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 3));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsTheBeat) {
    node->runAction(RepeatForever::create(RotateBy::create(3.0, 360)));
    // The speed is 120 degrees a second and the angle is not wrapped at 360: 4.5 s gives 540, and
    // 7.5 s more gives 1440, exactly four rounds.
    world.advance(4.5);
    EXPECT_NEAR(node->getRotation(), 540, 1e-9);
    world.frames(1, 7.5);  // a long frame crosses two rounds
    EXPECT_NEAR(node->getRotation(), 1440, 1e-9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsStopAndFindActionsOfOneNodeOnly) {
    auto child = Node::create();
    node->addChild(child);
    auto ring = Sequence::create(DelayTime::create(3.0), RemoveSelf::create());
    ring->setTag(2231);
    node->runAction(ring);
    auto busy = DelayTime::create(1.0);
    busy->setTag(6654);
    Action* held = node->runAction(busy);
    child->runAction(MoveBy::create(1.0, {10, 0}));
    auto childTagged = DelayTime::create(1.0);
    childTagged->setTag(2231);
    child->runAction(childTagged);

    EXPECT_EQ(node->getActionByTag(6654), held);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    // Only the ring on this node goes; busy stays and is stopped by its pointer below.
    node->stopActionByTag(2231);
    EXPECT_EQ(node->getActionByTag(2231), nullptr);
    EXPECT_NE(child->getActionByTag(2231), nullptr);  // another node's tag is its own

    world.advance(0.5);
    node->stopAction(held);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(DelayTime::create(1.0));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 2u);  // children keep theirs
    // Long enough to pass the ring's 3 s delay, so a ring that was still running would have taken
    // the node out of the scene by now.
    world.advance(4.0);
    EXPECT_EQ(node->getParent(), scene.get());  // the ring's removal never came
    EXPECT_EQ(child->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getActionByTag(6654), nullptr);  // done actions are gone
}

TEST_F(ActionTest, RemoveSelfEndsTheRestOfItsSequenceAndTheSubtreesActions) {
    auto label = addNode();
    auto glyph = Node::create();
    label->addChild(glyph);
    glyph->runAction(RepeatForever::create(RotateBy::create(1.0, 90)));
    label->runAction(Sequence::create(MoveBy::create(0.8, {0, 65}), RemoveSelf::create(), mark("after")));
    // The move and the removal fall in the same frame, and the final position is written before
    // the label leaves. The local pointers keep label and glyph alive, so they can be read after
    // the removal.
    world.advance(0.8);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getPosition(), Vec2(0, 65));
    // Extra time shows that "after" is dropped and not merely late, and that the glyph's endless
    // rotation went with its parent.
    world.advance(0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(glyph->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->actionCount(), 0u);
}

TEST_F(ActionTest, AnActionStartedDuringAFrameFirstStepsInTheNext) {
    node->runAction(CallFunc::create([this] {
        calls.push_back("first");
        node->runAction(MoveBy::create(0.1, {6, 0}));
        node->runAction(mark("chained"));
    }));
    // The callback adds two actions while the frame is being worked through. If they stepped at
    // once, "chained" would be recorded already and x would be 3. They begin in the next frame,
    // where 0.05 of 0.1 s moves the node half of 6.
    world.frames(1, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(node->getPositionX(), 0);
    world.frames(1, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "chained"}));
    EXPECT_NEAR(node->getPositionX(), 3, 1e-12);
}

TEST_F(ActionTest, ANodeThatReentersDuringAFrameStepsAgainInTheNext) {
    auto boat = addNode();
    // The re-entry comes first in the walk, the boat's own move after it.
    node->runAction(
        Sequence::create(DelayTime::create(0.15), CallFunc::create([this, boat] { scene->addChild(boat); })));
    boat->runAction(MoveBy::create(1.0, {10, 0}));
    world.frames(1, 0.1);
    EXPECT_NEAR(boat->getPositionX(), 1, 1e-12);
    boat->removeFromParent(false);  // paused, not ended
    // The delay of 0.15 s ends in this second frame, which puts the boat back in the scene. Its
    // move covers 1 point per 0.1 s frame, so x would read 2 here if the boat also stepped in the
    // frame it returned in.
    world.frames(1, 0.1);
    EXPECT_TRUE(boat->isRunning());
    EXPECT_NEAR(boat->getPositionX(), 1, 1e-12);
    world.frames(1, 0.1);
    EXPECT_NEAR(boat->getPositionX(), 2, 1e-12);
    EXPECT_EQ(boat->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ScaleByAndFadeInReadTheStartingState) {
    node->setScale(-0.5, 2);  // mirrored
    node->setOpacity(0);
    node->runAction(Spawn::create(ScaleBy::create(0.4, 2, 0.5), FadeIn::create(0.4)));
    // The factors apply to the scale at the start: -0.5 times 2 aims at -1 and 2 times 0.5 at 1,
    // so the mirroring is kept and half way x is -0.75. Half of 255 is 127.5, hence the tolerance
    // of 1 on the opacity.
    world.advance(0.2);
    EXPECT_NEAR(node->getScaleX(), -0.75, 1e-12);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    world.advance(0.2);
    EXPECT_EQ(node->getScaleX(), -1.0);
    EXPECT_EQ(node->getScaleY(), 1.0);
    EXPECT_EQ(node->getOpacity(), 255);
}

}  // namespace
