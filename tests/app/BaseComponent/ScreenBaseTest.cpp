/*
 * Runs screens and cells through their life: creation with a layout file, node binding, entering
 * and leaving a scene, enter animations and closing. Layouts come from the test data folder, and
 * world time is advanced by hand so that animation values can be checked at exact moments. A
 * class's layout name is static and read during create, so tests change it before creating, and it
 * has to be put back afterwards. Failed loads and bindings throw AssertionFailure, whose text is
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/AssertionFailure.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/baseCell.h"
#include "app/screens/TestScreenLayer.h"
#include "host/FileUtils.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/scene/Sprite.h"
#include "host/ui/BindNode.h"
#include "support/TestWorld.h"

namespace {

using harbor::NodeArray;
using harbor_test::TestScreenLayer;

// The path is joined by the compiler from adjacent literals, so HARBOR_TEST_DATA_DIR has to be a
// string literal.
constexpr const char* kLayouts = HARBOR_TEST_DATA_DIR "/app/layout/";

runner::HostSettings withTestLayouts() {
    runner::HostSettings settings;
    settings.layoutsDir = kLayouts;
    return settings;
}

// A screen class over a screen class that names no layout of its own.
class TestScreenSubLayer : public TestScreenLayer {
  public:
    // The inherited create would build a TestScreenLayer, so the subclass needs its own.
    static std::shared_ptr<TestScreenSubLayer> create() { return harbor::createView<TestScreenSubLayer>(); }
};

// Binds its enter-animation nodes from the layout and starts the animation while it is built.
class EnterActionLayer : public harbor::baseLayer {
  public:
    static inline harbor::ResourceFilename<EnterActionLayer> RESOURCE_FILENAME{"TestScreenLayer.csb"};
    static std::shared_ptr<EnterActionLayer> create() { return harbor::createView<EnterActionLayer>(); }
    // onCreate runs inside create, before a test holds the object, so the names are passed through
    // a static that must be filled first.
    static inline std::vector<std::string> bound;

    void onCreate() override {
        for (const auto& name : bound) {
            host::Node* node = host::bindNodeByName(getResourceNode(), name);
            // Fields whose names are not listed stay unset, and doEnterAction has to cope with
            // that.
            if (name == "_topBar") _ACT_TopNode = node;
            if (name == "_bottomBar") _ACT_BottomNode = node;
            if (name == "_leftPanel") _ACT_LeftNode = node;
            if (name == "_rightPanel") _ACT_RightNode = node;
            if (name == "_centerPanel") _ACT_CenterNode = node;
        }
        doEnterAction();
    }
};

class BoundLayer : public harbor::baseLayer {
  public:
    static inline harbor::ResourceFilename<BoundLayer> RESOURCE_FILENAME{"TestScreenLayer.csb"};
    static harbor::ResourceBinding<BoundLayer> RESOURCE_BINDING;
    static std::shared_ptr<BoundLayer> create() { return harbor::createView<BoundLayer>(); }

    void onClose(host::Widget* sender, host::Widget::TouchEventType type) { touches.push_back(type); }

    host::Node* panel = nullptr;
    host::Node* close = nullptr;
    // Must be declared before missing, which takes its pointer while the members are initialised
    // in order.
    std::shared_ptr<host::Node> stale = host::Node::create();
    host::Node* missing = stale.get();  // the binding overwrites it
    std::vector<host::Widget::TouchEventType> touches;
};
// An entry pairs a child's name with the field to fill and the events to route. Here a touch on
// _closeBtn also calls onClose.
inline harbor::ResourceBinding<BoundLayer> BoundLayer::RESOURCE_BINDING{
    {{"_centerPanel", {&BoundLayer::panel, {}}},
     {"_closeBtn", {&BoundLayer::close, {{"touch", &BoundLayer::onClose}}}},
     {"_noSuchChild", {&BoundLayer::missing, {}}}}};

class ScreenBase : public testing::Test {
  protected:
    // The layouts folder goes in with the settings when the world is built, ahead of the first
    // screen.
    ScreenBase() : world(withTestLayouts()) { scene = world.runEmptyScene(); }
    // Both statics outlive a test. Restoring them in the destructor also covers tests that an
    // ASSERT or FAIL ends early.
    ~ScreenBase() override {
        TestScreenLayer::RESOURCE_FILENAME = "TestScreenLayer.csb";
        EnterActionLayer::bound.clear();
    }
    testing_world::TestWorld world;
    std::shared_ptr<host::Node> scene;
};

TEST_F(ScreenBase, CreateAttachesTheClassesOwnLayoutBeforeOnCreate) {
    auto screen = TestScreenLayer::create();
    ASSERT_NE(screen->getResourceNode(), nullptr);
    EXPECT_EQ(screen->getResourceNode()->getName(), "TestScreenLayer");
    // Noted by the screen inside onCreate, so it shows that the layout was already attached when
    // that hook ran.
    EXPECT_TRUE(screen->layoutAtCreate);
    EXPECT_EQ(screen->events, std::vector<std::string>{"onCreate"});
    // Creating a screen does not enter it; it starts running once it is in a scene.
    EXPECT_FALSE(screen->isRunning());
    EXPECT_FALSE(screen->getApp().has_value());
    EXPECT_FALSE(screen->getNameEx2().has_value());
}

// The layout name belongs to the exact class and is not inherited. The subclass is still created
// and gets its onCreate, just with no children, and the problem surfaces when something tries to
// bind.
TEST_F(ScreenBase, ASubclassWithoutItsOwnFileGetsNoLayout) {
    auto screen = TestScreenSubLayer::create();
    EXPECT_EQ(screen->getResourceNode(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(screen->events, std::vector<std::string>{"onCreate"});
    NodeArray<> tabs;
    try {
        screen->bindNodeArrayByName("_tabBtn", tabs);
        FAIL() << "binding without a layout must assert";
    } catch (const harbor::AssertionFailure& e) {
        EXPECT_STREQ(e.what(), "baseLayer:bindNodeArrayByName() - not load resource node");
    }
}

TEST_F(ScreenBase, TheFileNamedJustBeforeCreateIsTheOneLoaded) {
    TestScreenLayer::RESOURCE_FILENAME = "TestScreenLayer2.csb";
    auto second = TestScreenLayer::create();
    // The name is consulted once, at creation, so changing it here leaves the second screen's
    // layout alone.
    TestScreenLayer::RESOURCE_FILENAME = "TestScreenLayer.csb";
    auto first = TestScreenLayer::create();
    EXPECT_EQ(second->getResourceNode()->getName(), "TestScreenLayer2");
    EXPECT_EQ(first->getResourceNode()->getName(), "TestScreenLayer");
}

TEST_F(ScreenBase, ALayoutThatDoesNotLoadStopsWithTheAssertion) {
    // One name has no file and the other a file that cannot be loaded; both end in the same
    // message.
    for (const char* file : {"NoSuchLayer.csb", "Broken.csb"}) {
        TestScreenLayer::RESOURCE_FILENAME = file;
        std::string expected = std::string("ViewBase:createResoueceNode() - load resouce node from file \"") +
                               file + "\" failed";
        try {
            TestScreenLayer::create();
            FAIL() << file << " must not load";
        } catch (const harbor::AssertionFailure& e) {
            EXPECT_EQ(e.what(), expected);
        }
        // The assertion is logged as well as thrown, here with "assert: " in front.
        EXPECT_TRUE(world.log().contains("assert: " + expected));
    }
}

TEST_F(ScreenBase, ReplacingTheLayoutTakesTheOldRootOut) {
    auto screen = TestScreenLayer::create();
    host::Node* old = screen->getResourceNode();
    screen->createResoueceNode("TestScreenLayer2.csb");
    // The new root takes the old one's place; a count of 2 would mean both layouts were showing.
    EXPECT_EQ(screen->getChildrenCount(), 1u);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(screen->getResourceNode()->getName(), "TestScreenLayer2");
}

TEST_F(ScreenBase, ArraysAreIndexedByTheLastDigitsOfTheTags) {
    auto screen = TestScreenLayer::create();
    const NodeArray<>& tabs = screen->_tabBtns;
    ASSERT_EQ(tabs.size(), 4u);
    // The index is the tag modulo 100 and is never negative: 103 gives 3, and -1 gives 99 where
    // the % operator of C++ would give -1.
    for (auto [index, tag] : std::vector<std::pair<int, int>>{{1, 101}, {2, 102}, {3, 103}, {99, -1}})
        EXPECT_EQ(tabs.at(index)->getTag(), tag) << "index " << index;

    // Two stars share index 4 under mod 100: the later one in the tree wins. Typed arrays too.
    NodeArray<host::Sprite> stars;
    screen->bindNodeArrayByName("_star", stars);
    // 204 gives 4 and 20305 gives 5. The star tagged 104 also gives 4 and is replaced, leaving two
    // entries.
    EXPECT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars.at(4)->getTag(), 204);
    EXPECT_EQ(stars.at(5)->getTag(), 20305);

    NodeArray<> wide;
    // This variant works modulo 10000, so 104 and 204 stay apart, 20305 becomes 305 and -1 becomes
    // 9999. The second call adds to the array and keeps what the first put there, and walking it
    // yields ascending indices.
    screen->bindNodeArrayByName2("_star", wide);
    screen->bindNodeArrayByName2("_tabBtn", wide);
    std::vector<int> indices;
    for (const auto& [index, node] : wide) indices.push_back(index);
    EXPECT_EQ(indices, (std::vector<int>{101, 102, 103, 104, 204, 305, 9999}));
}

TEST_F(ScreenBase, NodeEventsReachTheHooksThenTheCallbacks) {
    auto screen = TestScreenLayer::create();
    std::vector<std::string> order;
    // The last event seen from inside the callback is onEnter, which places the callback after
    // that hook and before onEnterTransitionFinish.
    screen->onEnterCallback_ = [&](harbor::baseLayer* view) {
        EXPECT_EQ(view, screen.get());
        order.push_back("enter callback after " + static_cast<TestScreenLayer*>(view)->events.back());
    };
    screen->onCleanupCallback_ = [&](harbor::baseLayer*) { order.push_back("cleanup callback"); };

    // The test keeps its own shared pointer, so the screen can still be examined after it is
    // dismissed.
    host::UIManager::getInstance()->presentLayer(screen);
    EXPECT_EQ(screen->events, (std::vector<std::string>{"onCreate", "onEnter", "onEnterTransitionFinish"}));
    world.deliver(R"({"ActionId":1004,"ret":1})", TestScreenLayer::kObservedAction);
    EXPECT_EQ(screen->heard, std::vector<int>{TestScreenLayer::kObservedAction});

    host::UIManager::getInstance()->dismissLayer();
    EXPECT_EQ(screen->events, (std::vector<std::string>{"onCreate", "onEnter", "onEnterTransitionFinish",
                                                        "onExitTransitionStart", "onExit", "onCleanup"}));
    EXPECT_EQ(order, (std::vector<std::string>{"enter callback after onEnter", "cleanup callback"}));
    // The same message goes out again after the dismissal. The count stays at 1, so the screen no
    // longer listens once it has left.
    world.deliver(R"({"ActionId":1004,"ret":1})", TestScreenLayer::kObservedAction);
    EXPECT_EQ(screen->heard.size(), 1u);
}

TEST_F(ScreenBase, APopupPopsInUnderItsBackgroundAndClosesWithTheClickSound) {
    auto owned = TestScreenLayer::create();
    // Ownership moves to the UI manager on the next line, so this raw pointer may be used only
    // while the layer is presented. Nothing reads it after the closing tap.
    TestScreenLayer* screen = owned.get();
    host::UIManager::getInstance()->presentLayer(std::move(owned));
    EXPECT_DOUBLE_EQ(screen->_centerPanel->getScale(), 0.95);
    ASSERT_EQ(screen->_blueBgImg->getChildrenCount(), 1u);
    host::Node* background = screen->_blueBgImg->getChildren().back().get();
    // The background takes its size from the image it was added to.
    EXPECT_EQ(background->getContentSize(), host::Size(600, 300));
    // 0.2 seconds is the full length of the pop, from 0.95 up to 1.05 and back to 1.
    world.advance(0.2);
    EXPECT_DOUBLE_EQ(screen->_centerPanel->getScale(), 1.0);

    world.tap("_closeBtn");
    EXPECT_TRUE(world.presented().empty());
    const auto& sounds = host::UIManager::getInstance()->sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_NE(sounds.back().path.find("Punch_Flesh_02.mp3"), std::string::npos);
}

TEST_F(ScreenBase, AViewReAddedEntersAgainWithItsLayoutLoadedOnce) {
    auto screen = TestScreenSubLayer::create();
    scene->addChild(screen);
    // Passing false removes the view without cleanup. That is why onCleanup is missing from the
    // list below, and why the view can enter again without a second onCreate.
    screen->removeFromParent(false);
    scene->addChild(screen);
    EXPECT_EQ(screen->events, (std::vector<std::string>{"onCreate", "onEnter", "onEnterTransitionFinish",
                                                        "onExitTransitionStart", "onExit", "onEnter",
                                                        "onEnterTransitionFinish"}));
}

TEST_F(ScreenBase, EnterActionWithNoNodeBoundChangesNothing) {
    auto screen = EnterActionLayer::create();
    scene->addChild(screen);
    // 0.8 is the scale given by the layout. The pop would have set 0.95 at once, so an unbound
    // node is left untouched.
    EXPECT_EQ(host::bindNodeByName(screen->getResourceNode(), "_centerPanel")->getScale(), 0.8);
    EXPECT_EQ(host::bindNodeByName(screen->getResourceNode(), "_topBar")->getNumberOfRunningActions(), 0u);
}

TEST_F(ScreenBase, TheCentreNodePopsFromPointNineFiveToOneWithinAFifthOfASecond) {
    EnterActionLayer::bound = {"_centerPanel"};
    auto screen = EnterActionLayer::create();
    // The starting scale is set while the screen is being created, before it joins a scene.
    host::Node* centre = screen->_ACT_CenterNode;
    // The layout scales the node to 0.8; the pop ignores that and ends at 1.
    EXPECT_DOUBLE_EQ(centre->getScale(), 0.95);
    EXPECT_DOUBLE_EQ(centre->getScaleY(), 0.95);
    scene->addChild(screen);
    // Five frames of 0.01 are half of the first 0.1 second stretch, which rises from 0.95 to 1.05.
    // The second stretch falls from 1.05 to 1, so its middle is 1.025.
    world.frames(5, 0.01);
    EXPECT_NEAR(centre->getScale(), 1.0, 1e-9);  // halfway up, linear: 0.95 + (1.05 - 0.95) / 2
    world.frames(5, 0.01);
    EXPECT_NEAR(centre->getScale(), 1.05, 1e-9);
    world.frames(5, 0.01);
    EXPECT_NEAR(centre->getScale(), 1.025, 1e-9);
    world.frames(5, 0.01);
    EXPECT_DOUBLE_EQ(centre->getScale(), 1.0);
    EXPECT_DOUBLE_EQ(centre->getScaleY(), 1.0);
    // A finished animation must leave the node's action list, not linger there at its end value.
    EXPECT_EQ(centre->getNumberOfRunningActions(), 0u);
}

TEST_F(ScreenBase, MovingNodesStartOffTheirPlacesAndEaseBackToWhereTheLayoutPutThem) {
    EnterActionLayer::bound = {"_topBar", "_bottomBar", "_leftPanel", "_rightPanel"};
    auto screen = EnterActionLayer::create();
    struct Case {
        host::Node* node;
        host::Vec2 place, offset;
    };
    std::vector<Case> cases = {{screen->_ACT_TopNode, {375, 1250}, {0, 200}},
                               {screen->_ACT_BottomNode, {375, 80}, {0, -200}},
                               {screen->_ACT_LeftNode, {100, 667}, {-500, 0}},
                               {screen->_ACT_RightNode, {650, 667}, {500, 0}}};
    // The layout position is the goal and the offset is applied on creation: the top bar belongs
    // at y 1250 and starts at 1450, the left panel belongs at x 100 and starts at -400.
    for (const auto& c : cases) EXPECT_EQ(c.node->getPosition(), c.place + c.offset);

    // Started before the view is in the scene, the moves wait for it.
    world.frames(30);
    for (const auto& c : cases) EXPECT_EQ(c.node->getPosition(), c.place + c.offset);

    scene->addChild(screen);
    // 25 frames of 0.01 are 0.25 seconds, half of the 0.5 second move.
    world.frames(25, 0.01);
    // The ease-out leaves 2^(-10t) of the way, at half time 0.03125. The top bar is then 200 *
    // 0.03125 = 6.25 above its place, at y 1256.25, and the left panel is 15.625 short, at x
    // 84.375.
    const double left = std::pow(2.0, -5.0);  // 1 - progress of the exponential ease-out at half time
    for (const auto& c : cases) {
        EXPECT_NEAR(c.node->getPositionX(), c.place.x + c.offset.x * left, 1e-9);
        EXPECT_NEAR(c.node->getPositionY(), c.place.y + c.offset.y * left, 1e-9);
    }
    world.frames(25, 0.01);
    // Compared exactly: the move has to end on the layout's position with no rounding left over.
    for (const auto& c : cases) EXPECT_EQ(c.node->getPosition(), c.place);
}

TEST_F(ScreenBase, ABindingFillsFieldsFromTheChildrenOfTheLayoutRoot) {
    auto screen = BoundLayer::create();
    EXPECT_EQ(screen->panel, host::bindNodeByName(screen->getResourceNode(), "_centerPanel"));
    // The field held a live node before, so null here shows that binding writes a result for a
    // name it cannot find. A missing child is no assertion in this kind of binding, unlike
    // bindRequiredNodes.
    EXPECT_EQ(screen->missing, nullptr);
    scene->addChild(screen);
    world.tap("_closeBtn");
    // The handler is called for both phases of one tap, so a handler meant to act once has to look
    // at the type.
    EXPECT_EQ(screen->touches,
              (std::vector<host::Widget::TouchEventType>{host::Widget::TouchEventType::Began,
                                                         host::Widget::TouchEventType::Ended}));

    // This class loads no layout, so there is no root in which to look up the names.
    auto bare = TestScreenSubLayer::create();
    try {
        bare->createResoueceBinding(BoundLayer::RESOURCE_BINDING);
        FAIL() << "a binding without a layout must assert";
    } catch (const harbor::AssertionFailure& e) {
        EXPECT_STREQ(e.what(), "ViewBase:createResoueceBinding() - not load resource node");
    }
}

// Binding many required nodes at once gives what binding each does: the first node of the name
// as its kind, and the same stop at the first name missing or of another kind.
TEST_F(ScreenBase, RequiredNodesBoundTogetherAnswerAsEachAlone) {
    auto screen = TestScreenLayer::create();
    host::Node* panel = nullptr;
    host::Sprite* star = nullptr;
    host::Node* close = nullptr;
    // Each entry ties a name to the pointer variable it fills, and the variable's type sets the
    // kind of node demanded.
    screen->bindRequiredNodes({TestScreenLayer::requiredNode("_centerPanel", panel),
                               TestScreenLayer::requiredNode("_star", star),
                               TestScreenLayer::requiredNode("_closeBtn", close)});
    EXPECT_EQ(panel, screen->bindRequiredNode("_centerPanel"));
    EXPECT_EQ(star, screen->bindRequiredNode<host::Sprite>("_star"));
    EXPECT_EQ(close, screen->bindRequiredNode("_closeBtn"));

    // Turns the outcome into text so that the two ways of binding can be compared. A bind that
    // succeeds gives "no assertion", which fails the search for the name below.
    auto messageOf = [](const std::function<void()>& bind) {
        try {
            bind();
        } catch (const harbor::AssertionFailure& e) {
            return std::string(e.what());
        }
        return std::string("no assertion");
    };
    // The first name is absent from the layout; the second exists but is not a Sprite.
    for (const char* wrong : {"_noSuchChild", "_closeBtn"}) {
        host::Sprite* sprite = nullptr;
        const std::string together = messageOf([&] {
            // With "_closeBtn" as the wrong name the list has two bad entries. The message must
            // name the earlier one, so entries are judged in the order given.
            screen->bindRequiredNodes(
                {TestScreenLayer::requiredNode("_centerPanel", panel), TestScreenLayer::requiredNode(wrong, sprite),
                 TestScreenLayer::requiredNode("_noSuchChild", close)});
        });
        EXPECT_EQ(together, messageOf([&] { screen->bindRequiredNode<host::Sprite>(wrong); }));
        EXPECT_NE(together.find(wrong), std::string::npos) << together;
    }
}

TEST_F(ScreenBase, ShowWithSceneRunsTheViewAloneInANewScene) {
    auto screen = TestScreenLayer::create();
    // Hidden first, so that the visibility check below shows showWithScene turning it on.
    screen->setVisible(false);
    screen->showWithScene();
    host::Node* running = host::Director::getInstance()->getRunningScene();
    // The running scene must be a new one, not the empty scene set up by the fixture.
    ASSERT_NE(running, scene.get());
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(running->getChildren()[0].get(), screen.get());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->isRunning());
}

TEST_F(ScreenBase, TheRegistryMakesScreensByClassName) {
    // The registry is reached through static functions, so the entry would outlast this test if it
    // were not removed below.
    harbor::ScreenRegistry::add("TestScreenLayer", [] { return TestScreenLayer::create(); });
    auto screen = harbor::ScreenRegistry::create("TestScreenLayer");
    ASSERT_NE(dynamic_cast<TestScreenLayer*>(screen.get()), nullptr);
    EXPECT_EQ(screen->getResourceNode()->getName(), "TestScreenLayer");
    harbor::ScreenRegistry::remove("TestScreenLayer");

    // An unknown name gives null and a log line instead of an assertion, so callers have to check
    // the result.
    EXPECT_EQ(harbor::ScreenRegistry::create("TestScreenLayer"), nullptr);
    EXPECT_TRUE(world.log().contains("ScreenRegistry: no screen \"TestScreenLayer\""));
}

// The cell chain: its layout by bare file name, no node events, its own failure message.
class TestCell : public harbor::baseCell {
  public:
    // The template argument gives this class a name of its own, apart from the one TestScreenLayer
    // uses for the same file.
    static inline harbor::ResourceFilename<TestCell> RESOURCE_FILENAME{"TestScreenLayer.csb"};
    static std::shared_ptr<TestCell> create() { return harbor::createView<TestCell>(); }
};

TEST_F(ScreenBase, CellsLoadTheirLayoutByBareNameAndBindByTagModHundred) {
    // The cell asks for its file by bare name, so the folder has to be on the search path before
    // create runs.
    host::FileUtils::getInstance().addSearchPath(kLayouts);
    auto cell = TestCell::create();
    ASSERT_NE(cell->getResourceNode(), nullptr);
    EXPECT_TRUE(world.log().contains("baseCell:onCreate()"));
    NodeArray<> stars;
    cell->bindNodeArrayByName("_star", stars);
    // Cells use the same modulo 100 rule as screens: 104 and 204 both give 4, and the later star
    // wins.
    EXPECT_EQ(stars.at(4)->getTag(), 204);
    scene->addChild(cell);  // no hooks to run: nothing to see but that it enters
    EXPECT_TRUE(cell->isRunning());

    TestCell::RESOURCE_FILENAME = "NoSuchCell.csb";
    try {
        TestCell::create();
        FAIL() << "a missing cell layout must assert";
    } catch (const harbor::AssertionFailure& e) {
        // The text begins with "CellBase", where a screen's failure begins with "ViewBase".
        EXPECT_STREQ(e.what(),
                     "CellBase:createResoueceNode() - load resouce node from file \"NoSuchCell.csb\" failed");
    }
    // The fixture's destructor does not reset this class's name, so the test puts it back itself.
    TestCell::RESOURCE_FILENAME = "TestScreenLayer.csb";
}

}  // namespace
