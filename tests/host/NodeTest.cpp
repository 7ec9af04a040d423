/*
 * Checks the scene graph through what it leaves behind: drawing order, event order, object
 * lifetime, lookups, coordinate conversion, opacity and the tree dump. Recorder nodes append their
 * events to one shared vector and DrawLog stands in as the renderer, so order can be compared as
 * plain lists of strings. Most trees hang under the fixture's running scene, since enter and exit
 * events, timers and drawing depend on it. Several tests hold weak pointers and step frames by
 * hand to find the exact moment at which a removed node is freed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/FadeTo.h"
#include "host/actions/MoveBy.h"
#include "host/actions/Sequence.h"
#include "host/scene/ActionManager.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/scene/ReleasePool.h"
#include "host/scene/Renderer.h"
#include "host/scene/Scheduler.h"
#include "support/TestWorld.h"

namespace {

using host::Node;
using host::NodeEvent;
using host::Vec2;

// A node that writes "name:event" for each of its events.
class Recorder : public Node {
  public:
    Recorder(std::string name, std::vector<std::string>& out) : out_(out) { setName(std::move(name)); }
    static std::shared_ptr<Recorder> make(const std::string& name, std::vector<std::string>& out) {
        return std::make_shared<Recorder>(name, out);
    }

  protected:
    void onNodeEnter() override { out_.push_back(getName() + ":enter"); }
    void onNodeExit() override { out_.push_back(getName() + ":exit"); }
    void onNodeEnterTransitionFinished() override { out_.push_back(getName() + ":entered"); }
    void onNodeExitTransitionStarted() override { out_.push_back(getName() + ":leaving"); }
    void onNodeCleanup() override { out_.push_back(getName() + ":cleanup"); }

  private:
    // Held by reference, so the vector must outlive the recorder, including one that is freed only
    // when the world ends.
    std::vector<std::string>& out_;
};

// Keeps the names of the nodes drawn, in drawing order, with their displayed opacity.
class DrawLog : public host::Renderer {
  public:
    void drawNode(const Node& node, const host::AffineTransform&, uint8_t opacity) override {
        // Unnamed nodes are left out of the order so that expected lists name only what a test
        // built. Their opacity is still stored, under the empty name, where the last one drawn
        // wins.
        if (!node.getName().empty()) drawn.push_back(node.getName());
        opacities[node.getName()] = opacity;
    }
    std::vector<std::string> drawn;
    std::map<std::string, int> opacities;
};

std::shared_ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

struct NodeTest : ::testing::Test {
    std::vector<std::string> events;  // outlives the world, whose end still runs hooks
    testing_world::TestWorld world;
    // The initializer calls world, and members are initialised in declaration order, so this must
    // stay below it.
    std::shared_ptr<Node> scene = world.runEmptyScene();
};

TEST_F(NodeTest, EqualZIsDrawnInArrivalOrderAndNegativeZBeforeTheParent) {
    DrawLog draw;
    host::Director::getInstance()->setRenderer(&draw);
    auto parent = named("parent");
    scene->addChild(parent);
    parent->addChild(named("a"));
    parent->addChild(named("b"), 0);
    parent->addChild(named("back"), -1);
    parent->addChild(named("top"), 5);
    parent->addChild(named("c"));
    auto hidden = named("hidden");
    hidden->setVisible(false);
    hidden->addChild(named("underHidden"));
    parent->addChild(hidden);
    world.frames(1);
    // The negative z puts "back" ahead of its parent. "a", "b" and "c" share z 0 and keep their
    // order of arrival although "top" came before "c". An invisible node takes its whole subtree
    // with it, so "underHidden" is missing too.
    EXPECT_EQ(draw.drawn, (std::vector<std::string>{"back", "parent", "a", "b", "c", "top"}));

    // A z change reorders: "a" becomes the latest arrival of z 5, in front of "top".
    parent->getChildByName("a")->setLocalZOrder(5);
    // Setting the same z again keeps the place.
    parent->getChildByName("b")->setLocalZOrder(0);
    // The log grows with each frame drawn, so it is emptied before the next order is read.
    draw.drawn.clear();
    world.frames(1);
    EXPECT_EQ(draw.drawn, (std::vector<std::string>{"back", "parent", "b", "c", "top", "a"}));

    // Lowered, it follows the others of its new z; raised, it passes every sibling below the new z.
    parent->getChildByName("top")->setLocalZOrder(-1);
    // At z 3, "b" passes "c" at 0 but stays behind "a" at 5, while "top" at -1 lands after "back",
    // which held that z first.
    parent->getChildByName("b")->setLocalZOrder(3);
    draw.drawn.clear();
    world.frames(1);
    EXPECT_EQ(draw.drawn, (std::vector<std::string>{"back", "top", "parent", "c", "b", "a"}));
}

TEST_F(NodeTest, ChildrenAddedThenPlacedOneByOneStandInDrawingOrderWhenRead) {
    auto names = [](const Node& parent) {
        std::vector<std::string> out;
        for (const auto& c : parent.getChildren()) out.push_back(c->getName());
        return out;
    };
    // As a map places its grounds: each added at z 0, then given its own z.
    auto map = named("map");
    const std::pair<const char*, int> grounds[] = {{"g1", 30}, {"g2", 10}, {"g3", 20}, {"g4", 10}, {"g5", 0}};
    for (const auto& [name, z] : grounds) {
        auto ground = named(name);
        map->addChild(ground);
        ground->setLocalZOrder(z);
    }
    // Sorted by z this gives 0, 10, 10, 20, 30. "g2" stands before "g4" because it was given z 10
    // earlier.
    EXPECT_EQ(names(*map), (std::vector<std::string>{"g5", "g2", "g4", "g3", "g1"}));
    // No ground was given a tag, so they all match and the first in drawing order wins, not the
    // first one added.
    EXPECT_EQ(map->getChildByTag(Node::INVALID_TAG)->getName(), "g5");

    // Out of order again: a late arrival and a z change both count from when they happened.
    map->addChild(named("late"), 10);
    map->getChildByName("g1")->setLocalZOrder(10);
    // Among those at z 10, "g4" is second after "g2", and with "g5" at z 0 in front that makes
    // index 2. The lookup by index must see the sorted order even though two changes came just
    // before.
    EXPECT_EQ(map->getChildByName("g4"), map->getChildren()[2].get());
    EXPECT_EQ(names(*map), (std::vector<std::string>{"g5", "g2", "g4", "late", "g1", "g3"}));
    // The copy has to keep the order among equal z values as well, which z alone could not
    // restore.
    EXPECT_EQ(names(*map->clone()), names(*map));
}

TEST_F(NodeTest, AddingToARunningParentEntersTheSubtreeBeforeAddChildReturns) {
    auto panel = Recorder::make("panel", events);
    auto row = Recorder::make("row", events);
    row->addChild(Recorder::make("icon", events));
    panel->addChild(row);
    panel->addChild(Recorder::make("button", events));
    EXPECT_TRUE(events.empty());  // nothing runs off the running scene
    EXPECT_FALSE(panel->isRunning());

    scene->addChild(panel);
    // Two full walks from parent to child: the whole subtree has entered before the first node
    // hears that the transition is finished.
    EXPECT_EQ(events,
              (std::vector<std::string>{"panel:enter", "row:enter", "icon:enter", "button:enter",
                                        "panel:entered", "row:entered", "icon:entered", "button:entered"}));
    EXPECT_TRUE(panel->findDescendantByName("icon")->isRunning());

    events.clear();
    // Removal makes three walks, for leaving, exit and cleanup, each from parent to child. The
    // test's own pointer keeps the row alive, so it can be inspected and added again.
    row->removeFromParent();
    EXPECT_EQ(events, (std::vector<std::string>{"row:leaving", "icon:leaving", "row:exit", "icon:exit",
                                                "row:cleanup", "icon:cleanup"}));
    EXPECT_FALSE(row->isRunning());
    EXPECT_EQ(row->getParent(), nullptr);

    // Re-adding enters again; removal without cleanup skips the cleanup events.
    events.clear();
    panel->addChild(row);
    row->removeFromParent(false);
    EXPECT_EQ(events, (std::vector<std::string>{"row:enter", "icon:enter", "row:entered", "icon:entered",
                                                "row:leaving", "icon:leaving", "row:exit", "icon:exit"}));
}

TEST_F(NodeTest, EventHandlerRunsAfterTheHookAndReplaceSceneSwapsScenes) {
    auto next = Recorder::make("next", events);
    // The handler writes only on Enter, so its single line shows where it falls: after the node's
    // own enter hook and before the transition event.
    next->setNodeEventHandler([&](NodeEvent e) {
        if (e == NodeEvent::Enter) events.push_back("handler:enter");
    });
    auto old = Recorder::make("old", events);
    host::Director::getInstance()->replaceScene(old);
    EXPECT_TRUE(old->isRunning());
    // Drops the events of the old scene's own entry, leaving just those of the swap. The old scene
    // finishes its cleanup before the next one enters.
    events.clear();
    host::Director::getInstance()->replaceScene(next);
    EXPECT_EQ(events, (std::vector<std::string>{"old:leaving", "old:exit", "old:cleanup", "next:enter",
                                                "handler:enter", "next:entered"}));
    EXPECT_EQ(host::Director::getInstance()->getRunningScene(), next.get());
    EXPECT_FALSE(old->isRunning());
}

TEST_F(NodeTest, ANodeThatLeavesInItsOwnEnterHookGetsNoFurtherEnterEvents) {
    auto popup = Recorder::make("popup", events);
    popup->addChild(Recorder::make("content", events));
    // Captured as a raw pointer, because a shared one stored in the popup's own handler would make
    // the node own itself.
    Node* raw = popup.get();
    popup->setNodeEventHandler([raw](NodeEvent e) {
        if (e == NodeEvent::Enter) raw->removeFromParent();
    });
    scene->addChild(popup);
    // The removal runs inside the enter walk, before it reaches the child. "content" never
    // entered, so it gets no leaving or exit event, only cleanup, and the popup's own "entered" is
    // dropped.
    EXPECT_EQ(events, (std::vector<std::string>{"popup:enter", "popup:leaving", "popup:exit", "popup:cleanup",
                                                "content:cleanup"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AScreenMayRemoveItselfInsideItsOwnCallback) {
    auto screen = named("screen");
    auto effect = named("effect");
    screen->addChild(effect);
    scene->addChild(screen);
    std::weak_ptr<Node> watch = screen;
    int laterCalls = 0, timerCalls = 0;
    std::string nameAfterRemoval;

    // The screen's pending delayed call, its child's move and its timer must all end with it.
    screen->runAction(
        host::Sequence::create(host::DelayTime::create(0.5), host::CallFunc::create([&] { ++laterCalls; })));
    effect->runAction(host::MoveBy::create(2.0, {100, 0}));
    screen->schedule([&](double) { ++timerCalls; }, 0.1);
    Node* raw = screen.get();
    // This fires at 0.2 s, when the call due at 0.5 s and the 2 s move are still pending, so the
    // removal has live work to cancel while the action's own callback is on the stack.
    screen->runAction(host::Sequence::create(host::DelayTime::create(0.2), host::CallFunc::create([&, raw] {
                                                 raw->removeFromParent();
                                                 // Still alive: the frame holds it until it ends.
                                                 nameAfterRemoval = raw->getName();
                                             })));
    // The test gives up its own references here; otherwise the weak pointer below could not
    // expire.
    screen.reset();
    effect.reset();

    world.advance(0.25);
    EXPECT_EQ(nameAfterRemoval, "screen");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(watch.expired());  // freed when the frame that removed it ended
    // Counts the delayed call, the child's move and also the sequence that did the removing, which
    // must not survive its own callback.
    EXPECT_EQ(host::Director::getInstance()->getActionManager()->actionCount(), 0u);
    EXPECT_EQ(host::Director::getInstance()->getScheduler()->timerCount(), 0u);
    // Runs on to 1.25 s, well past the 0.5 s at which the cancelled call would have come.
    world.advance(1.0);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(timerCalls, 2);  // 0.1 and 0.2 s, before the removal
}

TEST_F(NodeTest, RemovalOutsideAnEntryIsFreedWhenTheNextEntryEnds) {
    auto child = named("child");
    std::weak_ptr<Node> watch = child;
    scene->addChild(child);
    child.reset();
    scene->removeAllChildren();
    // No entry is open when the child is removed, so nothing has ended yet that would release it.
    // The frame that follows is such an entry, and its end lets the child go.
    EXPECT_FALSE(watch.expired());
    world.frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(NodeTest, ASiblingRemovedByAnEnterHookOutlivesTheWalkThatPassesOverIt) {
    auto panel = named("panel");
    auto first = Recorder::make("first", events);
    panel->addChild(first);
    panel->addChild(Recorder::make("second", events));
    std::weak_ptr<Node> second = panel->getChildren()[1];
    Node* raw = panel.get();
    first->setNodeEventHandler([raw](NodeEvent e) {
        if (e != NodeEvent::Enter) return;
        raw->removeChildByName("second");
        // With no other entry open, closing this guard is a point at which removed nodes are
        // freed. The walk over the panel's children has not yet passed "second", so the node must
        // be held beyond the guard.
        host::ReleasePool::Guard entry;  // the outermost entry, opened and closed inside the walk
    });
    scene->addChild(panel);  // outside any entry
    // "second" was taken out before its turn, so it never enters and gets cleanup only, while
    // "first" goes on to finish its entry as usual.
    EXPECT_EQ(events, (std::vector<std::string>{"first:enter", "second:cleanup", "first:entered"}));
    EXPECT_FALSE(second.expired());
    world.frames(1);
    EXPECT_TRUE(second.expired());
}

TEST_F(NodeTest, DescendantSearchIsDepthFirstPreOrderWithoutTheRoot) {
    // root -> a -> (x "target", y), b "target" ; the deep match in the first branch wins.
    auto root = named("target");
    auto a = named("a");
    auto deep = named("target");
    deep->setTag(1);
    a->addChild(deep);
    a->addChild(named("y"));
    auto b = named("target");
    b->setTag(2);
    root->addChild(a);
    // The tag passed here replaces the 2 set above, as the last entry of the walk, "target7",
    // confirms.
    root->addChild(b, 0, 7);
    EXPECT_EQ(root->findDescendantByName("target"), deep.get());
    // This lookup sees direct children only, so it skips the deeper match that the descendant
    // search finds first.
    EXPECT_EQ(root->getChildByName("target"), b.get());
    EXPECT_EQ(root->getChildByTag(7), b.get());
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);

    std::vector<std::string> order;
    root->enumerateDescendants([&](Node& n) { order.push_back(n.getName() + std::to_string(n.getTag())); });
    EXPECT_EQ(order, (std::vector<std::string>{"a-1", "target1", "y-1", "target7"}));
}

TEST_F(NodeTest, RefusedAdditionsAreLoggedAndChangeNothing) {
    auto a = named("a");
    auto b = named("b");
    a->addChild(b);
    b->addChild(a);  // a cycle
    a->addChild(a);
    scene->addChild(b);  // already has a parent
    a->addChild(nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), a.get());
    // One line for each refusal: the cycle, the node added to itself, the child that has a parent
    // already, and the null pointer.
    EXPECT_EQ(world.log().count("Node::addChild"), 4u);
}

TEST_F(NodeTest, ConversionsFollowPositionAnchorScaleAndRotation) {
    auto outer = Node::create();
    outer->setPosition(100, 50);
    outer->setContentSize({40, 20});
    outer->setAnchorPoint({0.5, 0.5});
    outer->setScale(2);
    scene->addChild(outer);
    // The anchor lies at half of 40 by 20, so (20, 10), which the scale of 2 turns into (40, 20).
    // The origin is therefore at (100 - 40, 50 - 20) = (60, 30). The AR variants measure from the
    // anchor instead, which sits at the position itself.
    EXPECT_EQ(outer->convertToWorldSpace({0, 0}), Vec2(60, 30));
    EXPECT_EQ(outer->convertToWorldSpaceAR({0, 0}), Vec2(100, 50));
    EXPECT_EQ(outer->convertToNodeSpace({100, 50}), Vec2(20, 10));
    EXPECT_EQ(outer->getBoundingBox(), host::Rect(60, 30, 80, 40));

    // A quarter turn clockwise sends the node's x axis down the screen.
    auto turned = Node::create();
    turned->setRotation(90);
    outer->addChild(turned);
    // The turn maps (10, 0) to (0, -10), since y grows upwards, and the parent's scale of 2 makes
    // that 20 units below the parent's origin at (60, 30).
    EXPECT_EQ(turned->convertToWorldSpace({10, 0}), Vec2(60, 30 - 20));

    // Round trips through mirrored, scaled, rotated, anchored nesting.
    auto inner = Node::create();
    inner->setPosition(-7.25, 13.5);
    inner->setContentSize({33, 17});
    inner->setAnchorPoint({0.3, 0.8});
    inner->setScale(-1.5, 0.75);
    inner->setRotation(37.5);
    turned->addChild(inner);
    // The sample points include far, negative and very small values. A tolerance is needed because
    // the rotation and its inverse round.
    for (Vec2 p : {Vec2(0, 0), Vec2(375, 667), Vec2(-123.456, 9999), Vec2(1e-3, -42)}) {
        Vec2 back = inner->convertToNodeSpace(inner->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
        Vec2 backAR = inner->convertToWorldSpaceAR(inner->convertToNodeSpaceAR(p));
        EXPECT_NEAR(backAR.x, p.x, 1e-9);
        EXPECT_NEAR(backAR.y, p.y, 1e-9);
    }
    // A node scaled to nothing has no inverse: its local point lies in no rectangle.
    inner->setScaleX(0);
    EXPECT_FALSE(host::Rect(0, 0, 33, 17).containsPoint(inner->convertToNodeSpace({60, 30})));
}

TEST_F(NodeTest, ACascadingFadeReachesTheChildren) {
    DrawLog draw;
    host::Director::getInstance()->setRenderer(&draw);
    auto cell = named("cell");
    cell->setCascadeOpacityEnabled(true);
    auto icon = named("icon");
    auto holder = named("holder");  // does not cascade itself
    auto count = named("count");
    holder->addChild(count);
    cell->addChild(icon);
    cell->addChild(holder);
    icon->setOpacity(128);
    scene->addChild(cell);
    cell->runAction(host::FadeTo::create(0.5, 200));
    world.advance(0.5);
    EXPECT_EQ(cell->getOpacity(), 200);
    EXPECT_EQ(icon->getOpacity(), 128);
    // The product is about 100.4 and is kept as a whole number. The icon's own opacity stays 128,
    // so a later change of the cell can be applied afresh.
    EXPECT_EQ(icon->getDisplayedOpacity(), 100);  // 128 * 200 / 255
    EXPECT_EQ(holder->getDisplayedOpacity(), 200);
    // "holder" takes the cell's fade but does not pass it on, so the cascade stops one level above
    // this node.
    EXPECT_EQ(count->getDisplayedOpacity(), 255);
    EXPECT_EQ(draw.opacities["icon"], 100);
    EXPECT_EQ(draw.opacities["holder"], 200);
    EXPECT_EQ(draw.opacities["count"], 255);
}

TEST_F(NodeTest, TreeDumpShowsWhatTestsRead) {
    auto panel = named("panel");
    panel->setPosition(375, 667.5);
    panel->setContentSize({200, 100});
    panel->setTag(-3);
    auto hidden = named("hint");
    hidden->setVisible(false);
    panel->addChild(hidden, 2);
    scene->addChild(panel);
    auto dump = scene->dumpTree();
    EXPECT_EQ(dump["kind"], "Node");
    const auto& p = dump["children"][0];
    // Values left at their defaults are not written: the panel shows no z or visible, and the hint
    // no tag or size. The comparison is on text, so the order of the keys and 375 without a
    // decimal point count too.
    EXPECT_EQ(p.dump(), R"({"kind":"Node","name":"panel","tag":-3,"pos":[375,667.5],"size":[200,100],)"
                        R"("children":[{"kind":"Node","name":"hint","pos":[0,0],"z":2,"visible":false}]})");
}

}  // namespace
