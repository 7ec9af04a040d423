/*
 * Plays layout-file effects on an empty scene and checks how long their nodes stay, then checks
 * the recursive fade. playCsbAnimation() adds the node and runs its timeline as an action under a
 * fixed tag, by which the tests find it. What happens at the last frame depends on the call: a
 * single play without a callback removes its node, one with a callback calls it and keeps the
 * node, and a loop runs until its caller removes it. The tests turn a timeline's length into
 * frames and step to just before and just after its end.
 */
#include <gtest/gtest.h>

#include "app/CommonDef.h"
#include "app/SoundHelper.h"
#include "host/layout/ActionTimeline.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;
using host::ActionTimeline;
using host::Node;

struct CsbAnimationTest : ::testing::Test {
    // Has to stand before scene, whose initializer already uses it.
    testing_world::TestWorld world;
    std::shared_ptr<Node> scene = world.runEmptyScene();

    static ActionTimeline* timelineOf(Node& node) {
        // Gives null both when no action has the tag and when the action is of another kind.
        return dynamic_cast<ActionTimeline*>(node.getActionByTag(K_CSB_ACTION_TAG));
    }
    // Frames of 1/60 s until a play of `timeline` reaches its last frame.
    static int framesToEnd(const ActionTimeline& timeline) {
        // Duration over frame rate gives seconds at normal speed, and dividing by the speed
        // stretches them. A timeline of 60 frames at 60 a second and speed 0.5 takes 120 frames.
        // The 0.5 rounds to the nearest whole frame.
        return static_cast<int>(
            timeline.getDuration() / timeline.getFrameRate() / timeline.getTimeSpeed() * 60 + 0.5);
    }
};

TEST_F(CsbAnimationTest, APlayOnceWithoutAnEndLeavesNoNodeBehind) {
    // Held weakly, so the test does not keep the node alive itself and expired() can show that it
    // was freed.
    std::weak_ptr<Node> fx =
        playCsbAnimation(scene.get(), "UI_jinbi_cast_01.csb", false, 1, getCsbPlaySpeed());
    ASSERT_FALSE(fx.expired());
    Node& node = *fx.lock();
    EXPECT_EQ(node.getParent(), scene.get());
    EXPECT_EQ(node.getPosition(), host::Vec2(0, 0));
    ActionTimeline* timeline = timelineOf(node);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTimeSpeed(), 0.5);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);

    // Worked out beforehand, as the timeline dies with its node at the end.
    int frames = framesToEnd(*timeline);
    world.frames(frames - 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    world.frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(fx.expired());
}

TEST_F(CsbAnimationTest, AnEndCallbackDecidesAndTheNodeStaysOnItsLastFrame) {
    int ends = 0;
    auto fx = playCsbAnimation(scene.get(), "TY_effect_shengji_cast.csb", false, 375.0 / 250,
                               getCsbPlaySpeed(), [&] { ++ends; });
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getScaleX(), 1.5);
    EXPECT_EQ(fx->getScaleY(), 1.5);
    ActionTimeline* timeline = timelineOf(*fx);
    // 30 frames past the end, so a second call of the callback would be counted.
    world.frames(framesToEnd(*timeline) + 30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fx->getParent(), scene.get());
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), timeline->getDuration());
}

TEST_F(CsbAnimationTest, ALoopStaysUntilItsCallerRemovesIt) {
    auto fx = playCsbAnimation(scene.get(), "UI_binggou_buff.csb", true, 1, 1.0);
    ASSERT_NE(fx, nullptr);
    ActionTimeline* timeline = timelineOf(*fx);
    ASSERT_TRUE(timeline->isLooping());
    // Three full rounds and one frame more, so that the third end has surely been passed.
    world.frames(framesToEnd(*timeline) * 3 + 1);
    EXPECT_EQ(timeline->getLastFrameCount(), 3);
    EXPECT_EQ(fx->getParent(), scene.get());
    fx->removeFromParent();
    // The test still holds the node, so it can be asked after its removal: the loop no longer runs
    // on it.
    EXPECT_EQ(fx->getNumberOfRunningActions(), 0u);
}

TEST_F(CsbAnimationTest, AFileThatDoesNotLoadAddsNothing) {
    EXPECT_EQ(playCsbAnimation(scene.get(), "no_such_effect.csb", true, 1, 0.5), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(world.log().contains("LayoutLoader: no_such_effect.csb: no such layout file"));
}

TEST_F(CsbAnimationTest, RecursiveFadeReachesTheDrawnKindsAtEveryDepth) {
    auto root = Node::create();
    auto sprite = host::Sprite::create();
    auto holder = Node::create();
    auto text = host::Text::create("x");
    auto button = host::Button::create();
    auto label = host::Label::createWithTTF("y", "", 20);
    auto image = host::ImageView::create();
    auto nested = host::Sprite::create();
    // The tree puts drawn nodes below a plain node, a button and an image, so the fade has to pass
    // through all of these to reach them.
    root->addChild(sprite);
    root->addChild(holder);
    holder->addChild(text);
    holder->addChild(image);
    image->addChild(nested);
    root->addChild(button);
    button->addChild(label);
    scene->addChild(root);

    // A duration of 0 sets the opacity at once, without a frame passing.
    recursiveFadeNode(root.get(), 0, 100);
    for (Node* faded :
         std::initializer_list<Node*>{sprite.get(), text.get(), button.get(), label.get(), nested.get()})
        EXPECT_EQ(faded->getOpacity(), 100) << faded->kind();
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(holder->getOpacity(), 255);
    // The image keeps its own opacity, yet the sprite inside it was faded: a kind that is skipped
    // does not end the descent.
    EXPECT_EQ(image->getOpacity(), 255);

    recursiveFadeNode(root.get(), 1.0, 200);
    EXPECT_EQ(sprite->getOpacity(), 100);  // a fade, not a jump
    world.advance(0.5);
    // Half of the one-second fade from 100 to 200 is 150; the tolerance covers rounding to whole
    // opacity steps and frames.
    EXPECT_NEAR(sprite->getOpacity(), 150, 2);
    world.advance(0.5);
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(nested->getOpacity(), 200);
    EXPECT_EQ(image->getOpacity(), 255);
}

}  // namespace
