/*
 * Checks the stack of layers that the UI manager presents over a running scene: order, closing,
 * reports to an observer and touch blocking. Layers write their enter and exit hooks to one shared
 * list, while the observer keeps present and dismiss reports in another, so the two kinds of
 * notice can be told apart. The fixture makes a scene current before each test, because presenting
 * needs one. Wrong calls are expected to leave a log line and nothing more.
 */
#include <gtest/gtest.h>

#include "host/HostObserver.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/ui/BaseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/ClassName.h"
#include "host/ui/TScene.h"
#include "support/TestWorld.h"

namespace {

using host::UIManager;

// Screens of the test: layers that write "Class:hook" for their enter and exit hooks.
struct Hooks {
    std::vector<std::string> heard;
};

class HookedLayer : public host::BaseLayer {
  public:
    explicit HookedLayer(Hooks& hooks) : hooks_(hooks) {}

  protected:
    // The name comes from the object's actual class, so this one hook writes a different prefix
    // for each derived layer.
    void onNodeEnter() override { hooks_.heard.push_back(host::classNameOf(*this) + ":enter"); }
    void onNodeExit() override { hooks_.heard.push_back(host::classNameOf(*this) + ":exit"); }

  private:
    Hooks& hooks_;
};

// This class and the next two add no behaviour; they exist to give the layers distinct class names
// in the stack, the reports and the log.
class MailsLayer : public HookedLayer {
    using HookedLayer::HookedLayer;
};
class MailContentLayer : public HookedLayer {
    using HookedLayer::HookedLayer;
};
class CommonRewardLayer : public HookedLayer {
    using HookedLayer::HookedLayer;
};

struct Reports : host::HostObserver {
    std::vector<std::string> lines;
    void onPresent(const std::string& c) override { lines.push_back("present " + c); }
    void onDismiss(const std::string& c) override { lines.push_back("dismiss " + c); }
};

struct ScreenStackTest : ::testing::Test {
    // Declared before the world and so destroyed after it, which keeps the list valid for layers
    // whose exit hooks run while the world is torn down.
    Hooks hooks;
    Reports reports;
    testing_world::TestWorld world;
    UIManager& ui = *UIManager::getInstance();
    std::shared_ptr<host::TScene> scene = host::TScene::create();

    void SetUp() override {
        ui.setObserver(&reports);
        ui.replaceScene(scene);
    }
    // The manager is reached through a singleton and holds a plain pointer to a member of this
    // fixture, so the pointer is withdrawn before the members are destroyed.
    void TearDown() override { ui.setObserver(nullptr); }

    template <typename T>
    std::shared_ptr<T> make() {
        // The list is passed on as a reference, so all layers of a test write to the same one.
        return std::make_shared<T>(hooks);
    }
};

TEST_F(ScreenStackTest, PresentedLayersStackInOrderAndRunTheirHooksAtOnce) {
    auto mails = make<MailsLayer>();
    ui.presentLayer(mails);
    EXPECT_EQ(hooks.heard, (std::vector<std::string>{"MailsLayer:enter"}));  // before presentLayer returned
    auto mail = make<MailContentLayer>();
    ui.presentLayer(mail, true);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"MailsLayer", "MailContentLayer"}));
    // The flag belongs to the single layer: the second was presented with true, the first without
    // it.
    EXPECT_TRUE(ui.getPresentedFlag(mail.get()));
    EXPECT_FALSE(ui.getPresentedFlag(mails.get()));
    // Above the scene's own children, the latest in front.
    scene->addChild(host::Node::create());
    // The plain node was added last, yet the layer still comes after it in the children's order.
    EXPECT_EQ(scene->getChildren().back().get(), mail.get());

    ui.dismissLayer();
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"MailsLayer"}));
    EXPECT_FALSE(mail->isRunning());
    EXPECT_EQ(hooks.heard, (std::vector<std::string>{"MailsLayer:enter", "MailContentLayer:enter",
                                                     "MailContentLayer:exit"}));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"present MailsLayer", "present MailContentLayer",
                                                       "dismiss MailContentLayer"}));
}

TEST_F(ScreenStackTest, TwoDismissLayerCallsInARowCloseTheTopTwoEvenFromTheTopLayersOwnButton) {
    ui.presentLayer(make<MailsLayer>());
    ui.presentLayer(make<CommonRewardLayer>());
    auto top = make<MailContentLayer>();
    std::weak_ptr<MailContentLayer> weakTop = top;
    auto close = host::Button::create();
    close->setName("_closeButton");
    close->setScale9Enabled(true);
    close->setContentSize({60, 60});
    close->setPosition(375, 667);
    // The first call removes the layer that owns this button while the click is still being
    // handled. The second must then act on the new top, CommonRewardLayer, so the lambda captures
    // the fixture and no layer.
    close->addClickEventListener([this](host::Widget*) {
        ui.dismissLayer();
        ui.dismissLayer();
    });
    top->addChild(close);
    ui.presentLayer(top);
    // Without this reset the test itself would keep the layer alive and the weak pointer could not
    // expire.
    top.reset();
    hooks.heard.clear();

    world.tap("_closeButton");
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"MailsLayer"}));
    EXPECT_EQ(hooks.heard, (std::vector<std::string>{"MailContentLayer:exit", "CommonRewardLayer:exit"}));
    EXPECT_TRUE(weakTop.expired());  // freed once the touch entry returned
}

TEST_F(ScreenStackTest, ASpecifiedLayerClosesWhereverItLiesAndMistakesAreLoggedOnly) {
    auto reward = make<CommonRewardLayer>();
    ui.presentLayer(make<MailsLayer>());
    ui.presentLayer(reward);
    ui.presentLayer(make<MailContentLayer>());
    ui.dismissSpecifiedLayer(reward.get());
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"MailsLayer", "MailContentLayer"}));

    // Three mistakes follow: closing a layer that is already closed, presenting one that is still
    // shown, and a third dismissLayer when only two layers are left. Each logs one line.
    ui.dismissSpecifiedLayer(reward.get());
    ui.presentLayer(world.presentedLayers().front()->shared());
    ui.dismissLayer();
    ui.dismissLayer();
    ui.dismissLayer();
    EXPECT_TRUE(world.presented().empty());
    EXPECT_EQ(world.log().count("UIManager::dismissSpecifiedLayer: CommonRewardLayer is not presented"), 1u);
    EXPECT_EQ(world.log().count("UIManager::presentLayer: MailsLayer is shown already"), 1u);
    EXPECT_EQ(world.log().count("UIManager::dismissLayer: no layer is presented"), 1u);

    // A layer taken out by other means leaves the stack without a report.
    auto mails = make<MailsLayer>();
    ui.presentLayer(mails);
    mails->removeFromParent();
    EXPECT_TRUE(world.presented().empty());
    // The last report is still the present line, so no dismiss was sent for this removal.
    EXPECT_EQ(reports.lines.back(), "present MailsLayer");
}

TEST_F(ScreenStackTest, ASwallowingPresentedLayerBlocksTheSceneBeneath) {
    int clicks = 0;
    auto button = host::Button::create();
    button->setName("_chatButton");
    button->setScale9Enabled(true);
    button->setContentSize({100, 100});
    button->setPosition(100, 100);
    button->addClickEventListener([&clicks](host::Widget*) { ++clicks; });
    scene->addChild(button);
    auto popup = make<CommonRewardLayer>();
    ui.presentLayer(popup);
    // The tap falls on the button's own position, so only the layer above can keep the click from
    // it. With touch turned off on that layer, the same tap gets through.
    world.tapAt(100, 100);
    EXPECT_EQ(clicks, 0);
    popup->setEnableTouch(false);
    world.tapAt(100, 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenStackTest, ReplacingTheSceneTakesThePresentedLayersWithTheOldScene) {
    ui.presentLayer(make<MailsLayer>());
    ui.replaceScene(host::TScene::create());
    EXPECT_TRUE(world.presented().empty());
    EXPECT_EQ(hooks.heard, (std::vector<std::string>{"MailsLayer:enter", "MailsLayer:exit"}));
    // Leaves the director without a running scene, so the next layer has nothing to be placed on
    // and is refused with a log line.
    host::Director::getInstance()->replaceScene(nullptr);
    ui.presentLayer(make<MailsLayer>());
    EXPECT_EQ(world.log().count("UIManager::presentLayer: no running scene for MailsLayer"), 1u);
}

}  // namespace
