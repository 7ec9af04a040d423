/*
 * Checks in what order touches reach the listeners of scene nodes, and how nodes are found by
 * name. The touch tests build a small tree in the running scene, feed the shared dispatcher
 * touches by id and point, and compare the list of phases the listeners wrote. The search tests
 * need no scene: they build bare trees and compare the node returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/BaseLayer.h"
#include "host/ui/BindNode.h"
#include "host/ui/TScene.h"
#include "support/TestWorld.h"

namespace {

using host::Node;
using host::Touch;
using host::TouchListener;

// The list heard is declared first and so destroyed last: the listeners write to it through the
// fixture pointer they capture.
struct TouchTest : ::testing::Test {
    std::vector<std::string> heard;
    testing_world::TestWorld world;
    std::shared_ptr<host::TScene> scene = host::TScene::create();
    host::TouchDispatcher& touches = *host::TouchDispatcher::getInstance();

    // Nodes outside the running scene hear nothing, so this has to happen before any touch.
    void SetUp() override { host::Director::getInstance()->replaceScene(scene); }

    // A node whose listener writes "name:phase" and claims (and maybe swallows) every touch.
    std::shared_ptr<Node> listening(const std::string& name, bool claims, bool swallows, Node* parent,
                                    int z = 0) {
        auto node = Node::create();
        node->setName(name);
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The return value is the claim: a listener that returns false hears no later phase of
        // that touch. The name is captured by copy because the callback outlives this helper's
        // arguments.
        listener->onTouchBegan = [this, name, claims](const Touch&) {
            heard.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch&) { heard.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](const Touch&) { heard.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](const Touch&) { heard.push_back(name + ":cancelled"); };
        // The listener is bound to the node before the node has a parent. The order of delivery
        // comes from the tree, not from the order of these calls.
        touches.addListener(listener, node.get());
        parent->addChild(node, z);
        return node;
    }

    // One whole touch under id 1. The points do not matter here, since the callbacks above claim
    // without looking at them.
    void touch() {
        touches.touchBegan(1, {10, 10});
        touches.touchMoved(1, {12, 10});
        touches.touchEnded(1, {12, 10});
    }
};

TEST_F(TouchTest, ListenersHearTouchesFrontToBackInDrawingOrder) {
    // Drawn from back to front, the tree is behindBack, back, backChild, front, top, and touches
    // are heard in the reverse order. Children are drawn over their parent unless their z is
    // negative, and among equal z the later one is in front.
    auto back = listening("back", true, false, scene.get());
    listening("front", true, false, scene.get());
    listening("backChild", true, false, back.get());
    listening("behindBack", true, false, back.get(), -1);
    listening("top", true, false, scene.get(), 5);
    touches.touchBegan(1, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"top:began", "front:began", "backChild:began", "back:began",
                                               "behindBack:began"}));
}

TEST_F(TouchTest, OnlyClaimingListenersGetTheRestAndASwallowStopsDeliveryBehindIt) {
    // With equal z the last one added is in front, so a touch meets watch, glass, wall, floor. The
    // wall claims and swallows, so the floor hears no phase at all.
    listening("floor", true, false, scene.get());
    listening("wall", true, true, scene.get());
    listening("glass", false, true, scene.get());  // declines: its swallow switch does not matter
    listening("watch", true, false, scene.get());
    touch();
    // Moves go back to front, the end front to back.
    EXPECT_EQ(heard, (std::vector<std::string>{"watch:began", "glass:began", "wall:began", "wall:moved",
                                               "watch:moved", "watch:ended", "wall:ended"}));
}

TEST_F(TouchTest, HiddenAndRemovedNodesHearNothing) {
    auto hiddenParent = Node::create();
    scene->addChild(hiddenParent);
    listening("underHidden", true, false, hiddenParent.get());
    // Hiding the parent is enough to silence a child that is itself visible.
    hiddenParent->setVisible(false);
    auto hidden = listening("hidden", true, false, scene.get());
    hidden->setVisible(false);
    auto gone = listening("gone", true, false, scene.get());
    gone->removeFromParent();
    auto offScene = Node::create();
    // Has a listener and a parent, but its tree never joins the scene.
    listening("offScene", true, false, offScene.get());
    touch();
    EXPECT_TRUE(heard.empty());
    // Cleanup ended the listener of the removed node for good.
    scene->addChild(gone);
    touch();
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, ACancelIsItsOwnPhaseAndANodeLeavingMidTouchHearsNoMore) {
    auto leaving = listening("leaving", true, false, scene.get());
    listening("stays", true, false, scene.get());
    touches.touchBegan(1, {0, 0});
    // Passing false removes the node without the cleanup that ends its listener, and the local
    // pointer keeps it alive. It still misses the cancel, because it is no longer in the scene.
    leaving->removeFromParent(false);
    touches.touchCancelled(1, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"stays:began", "leaving:began", "stays:cancelled"}));
    EXPECT_FALSE(touches.isTouchActive(1));
}

TEST_F(TouchTest, AListenerMayRemoveItsNodeInsideItsOwnCallback) {
    auto closing = Node::create();
    auto listener = TouchListener::create();
    // Captures the test's pointer by reference, so the reset below gives up the test's own hold on
    // the node while its callback is still running.
    listener->onTouchBegan = [&closing](const Touch&) {
        closing->removeFromParent();
        closing.reset();  // the host keeps the node until the touch entry returns
        return true;
    };
    touches.addListener(listener, closing.get());
    // Watches the node without keeping it alive, so the check below can tell whether the host has
    // let go of it.
    std::weak_ptr<Node> weak = closing;
    scene->addChild(closing);
    listening("behind", true, false, scene.get(), -1);
    touches.touchBegan(1, {0, 0});
    touches.touchEnded(1, {0, 0});
    EXPECT_TRUE(weak.expired());
    // The test still holds the listener, so this shows that it was unregistered, not merely
    // destroyed.
    EXPECT_FALSE(listener->isRegistered());
    // The node behind hears the touch because the closing listener never switched swallowing on.
    EXPECT_EQ(heard, (std::vector<std::string>{"behind:began", "behind:ended"}));
}

TEST_F(TouchTest, ABaseLayerSwallowsBehindItsOwnWidgetsUnlessTouchIsOff) {
    listening("scene", true, false, scene.get());
    auto layer = host::BaseLayer::create();
    scene->addChild(layer);
    // A child of the layer lies in front of it, so the button hears the touch before the layer
    // swallows it. The scene's own listener lies behind the layer and hears nothing.
    listening("layerButton", true, false, layer.get());
    touch();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"layerButton:began", "layerButton:moved", "layerButton:ended"}));

    heard.clear();
    // Now the layer lets the touch through, while the button on it works as before.
    layer->setEnableTouch(false);
    touches.touchBegan(1, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"layerButton:began", "scene:began"}));
}

TEST(BindNode, FindsTheFirstDescendantDepthFirstAsTheKindAsked) {
    auto root = Node::create();
    auto branch = Node::create();
    auto deep = host::BaseLayer::create();
    deep->setName("_target");
    branch->addChild(deep);
    root->addChild(branch);
    auto later = Node::create();
    later->setName("_target");
    root->addChild(later);
    root->setName("_root");

    // Two nodes carry the name. A search level by level would return the later one, which is
    // nearer to the root; going down each branch first returns the deep one.
    EXPECT_EQ(host::bindNodeByName(root.get(), "_target"), deep.get());
    EXPECT_EQ(host::bindNodeByName<host::BaseLayer>(root.get(), "_target"), deep.get());
    // Neither node of that name is a TScene, so asking for that kind gives null, not a pointer of
    // the wrong type.
    EXPECT_EQ(host::bindNodeByName<host::TScene>(root.get(), "_target"), nullptr);
    EXPECT_EQ(host::bindNodeByName(root.get(), "_root"), nullptr);  // the root itself is excluded
    EXPECT_EQ(host::bindNodeByName(nullptr, "_target"), nullptr);
}

// One walk for many names answers as one search per name: the first in depth-first order, also
// for names that end alike, a name asked twice and a name no node has.
TEST(BindNode, ManyNamesInOneWalkAnswerAsOneSearchEach) {
    auto root = Node::create();
    root->setName("_root");
    // The returned plain pointer stays valid because the parent's list of children keeps the node
    // alive.
    auto add = [](Node* parent, const std::string& name) {
        auto child = Node::create();
        child->setName(name);
        parent->addChild(child);
        return child.get();
    };
    // The first _target in depth-first order is the one under _inner, ahead of the one under
    // abc_targetX. The names xyz_targetX and _panel occur twice as well.
    Node* first = add(root.get(), "_panel");
    add(first, "xyz_targetX");
    add(add(first, "_inner"), "_target");
    Node* second = add(root.get(), "abc_targetX");
    add(second, "_target");
    add(second, "xyz_targetX");
    add(root.get(), "_panel");

    // Slot i of the result answers name i, so _target, asked first and last, must fill both slots.
    // The name _root belongs to the starting node, which is excluded.
    const std::vector<std::string_view> names = {"_target", "abc_targetX", "_missing", "xyz_targetX",
                                                 "_root",   "_panel",      "_target"};
    std::vector<Node*> found(names.size());
    host::bindNodesByName(root.get(), names, found);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(found[i], host::bindNodeByName(root.get(), std::string(names[i]))) << names[i];
    // Without this the loop above would also pass if both searches found nothing.
    EXPECT_NE(found[0], nullptr);
    EXPECT_EQ(found[2], nullptr);

    // The slots still hold nodes from the walk before, so a null root has to overwrite them, not
    // just return.
    host::bindNodesByName(nullptr, names, found);
    EXPECT_EQ(found[0], nullptr);
}

}  // namespace
