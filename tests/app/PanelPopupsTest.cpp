#include <gtest/gtest.h>

#include <string>

#include "app/CommonDef.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/PlayerInfoLayer.h"
#include "host/UIManager.h"
#include "host/ui/EditBox.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

size_t clickCount() {
    size_t n = 0;
    for (const auto& call : host::UIManager::getInstance()->sounds())
        if (call.path.find("Punch_Flesh_02.mp3") != std::string::npos) ++n;
    return n;
}

// The popups the main scene adds as scene panels, on an empty scene.
class PanelPopups : public ::testing::Test {
  protected:
    PanelPopups() { scene = world.runEmptyScene(); }

    PlayerInfoLayer* openPlayerInfo() {
        auto popup = PlayerInfoLayer::create();
        scene->addChild(popup);
        popup->setupUI();
        world.advance(0.5);  // past the enter animation
        return popup.get();
    }

    testing_world::TestWorld world;
    std::shared_ptr<host::Node> scene;
};

// The panel of the player information popup spans x 45..705 and y 367..967 on the screen, with
// its title band up to 1057.
TEST_F(PanelPopups, ATouchEndingOutsideThePanelAndItsTitleBandCloses) {
    struct Case {
        double x, y;
        bool closes;
    };
    for (Case c : {Case{375, 700, false}, Case{46, 368, false}, Case{704, 1056, false}, Case{375, 1058, true},
                   Case{44, 700, true}, Case{706, 700, true}, Case{375, 366, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        openPlayerInfo();
        size_t clicks = clickCount();
        world.tapAt(c.x, c.y);
        EXPECT_EQ(PlayerInfoLayer::getInstance() == nullptr, c.closes);
        EXPECT_EQ(clickCount(), clicks);  // the outside tap is silent
        if (auto* open = PlayerInfoLayer::getInstance()) open->destroy7();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(PanelPopups, TheCloseAndConfirmButtonsCloseWithTheClick) {
    for (const char* button : {"_closeButton", "_sureButton"}) {
        SCOPED_TRACE(button);
        openPlayerInfo();
        size_t clicks = clickCount();
        world.tap(button);
        EXPECT_EQ(PlayerInfoLayer::getInstance(), nullptr);
        EXPECT_EQ(clickCount(), clicks + 1);
        EXPECT_EQ(world.find("_bgImg"), nullptr);
    }
}

TEST_F(PanelPopups, RenamingReadsTheNameButChangesNothing) {
    PlayerInfoLayer* popup = openPlayerInfo();
    world.type("_nameEditBox", "新名字");
    size_t clicks = clickCount();
    world.tap("_renameButton");
    EXPECT_EQ(PlayerInfoLayer::getInstance(), popup);
    EXPECT_EQ(popup->_nameEditBox->getText(), "新名字");
    EXPECT_EQ(clickCount(), clicks + 1);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(PanelPopups, OnlyASuccessfulStreetEventRewardClosesThePopup) {
    openPlayerInfo();
    world.deliver(R"({"ActionId":1030,"ret":2})", K_SOCKET_EVENT_REWARD);
    world.deliver(R"({"ActionId":1004,"ret":1})", K_SOCKET_UPGRADE_BUILDING);
    ASSERT_NE(PlayerInfoLayer::getInstance(), nullptr);
    world.deliver(R"({"ActionId":1030,"ret":1})", K_SOCKET_EVENT_REWARD);
    EXPECT_EQ(PlayerInfoLayer::getInstance(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PanelPopups, LoadingTheClientPutsThePopupsIntoTheScreenRegistry) {
    const char* const names[] = {"PlayerInfoLayer"};
    for (const char* name : names) ScreenRegistry::remove(name);
    world.startClient();
    for (const char* name : names) {
        auto screen = ScreenRegistry::create(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_EQ(screen->getResourceNode()->getName(), name);
    }
}

}  // namespace
