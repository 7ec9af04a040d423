#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/UnionManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/UI/Layers/PlayerInfoLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;
using testing_world::StandInScreen;

class MainSceneControls : public testing_world::MainSceneFixture {
  protected:
    // Tags run from 1 to 5, so the result lists the tabs from left to right.
    std::vector<double> tabXs() {
        std::vector<double> xs;
        for (int tag = 1; tag <= 5; ++tag)
            xs.push_back(nodeAt(scene()._bottomMenubutton, tag)->getPositionX());
        return xs;
    }
    // The stand-ins of the five tab pages.
    void standInPages() {
        standIn<2>("AdviserLayer");
        standIn<3>("TechLayer");
        standIn<4>("MyGuildLayer");
        standIn<5>("MeetLayer");
        standIn<6>("HomeLayer");
    }
    // The union tab is locked before period 2, so tests that open it start there. A union id of 0
    // stands for a player without a union.
    static LoginSnapshotBuilder inPeriod2(int64_t unionId) {
        auto snapshot = LoginSnapshotBuilder::sample().period(2);
        snapshot.userdata()["MUM"]["UNID"] = unionId;
        return snapshot;
    }
};

TEST_F(MainSceneControls, TheTabsStandAroundTheChosenOneAndShowItsLook) {
    start();
    standInPages();
    // The chosen tab is 160 wide and the others 130, with 10 between them. Neighbours are
    // therefore 65 + 10 + 65 = 140 apart, or 80 + 10 + 65 = 155 where one is the chosen tab. Here
    // the first tab is chosen, so 95 is followed by 250 and then by 390.
    EXPECT_EQ(tabXs(), (std::vector<double>{95, 250, 390, 530, 670}));

    tapTab(BottomMenuIdx::TECH);
    EXPECT_EQ(scene()._chooseMenu, BottomMenuIdx::TECH);
    // With the third tab chosen the wide gaps lie on both of its sides, 220 to 375 and 375 to 530,
    // and the first tab moves left to 80.
    EXPECT_EQ(tabXs(), (std::vector<double>{80, 220, 375, 530, 670}));
    host::Button* chosen = nodeAt(scene()._bottomMenubutton, 3);
    host::Button* normal = nodeAt(scene()._bottomMenubutton, 1);
    EXPECT_EQ(chosen->getContentSize().width, 160);
    EXPECT_EQ(normal->getContentSize().width, 130);
    EXPECT_EQ(chosen->getNormalImage(), "anniu_di_0_1.png");
    EXPECT_EQ(normal->getNormalImage(), "anniu_di_0_0.png");
    EXPECT_EQ(nodeAt(scene()._bottomMenuSprite, 3)->getSpriteFrameName(), "anniu_0_2_1.png");
    EXPECT_EQ(nodeAt(scene()._bottomMenuSprite, 1)->getSpriteFrameName(), "anniu_0_0.png");
    // Measured inside the button, whose own position is 375: 80 is the middle of its width of 160.
    EXPECT_EQ(nodeAt(scene()._bottomMenuSprite, 3)->getPositionX(), 80);
    EXPECT_EQ(nodeAt(scene()._noticeSpr, 3)->getPositionX(), 142);
    EXPECT_EQ(nodeAt(scene()._noticeSpr, 1)->getPositionX(), 113);
    host::Text* chosenLabel = nodeAt(scene()._bottomMenuText, 3);
    EXPECT_EQ(chosenLabel->getTextColor(), (host::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(chosenLabel->getOutlineColor(), (host::Color4B{150, 62, 18, 255}));
    EXPECT_EQ(nodeAt(scene()._bottomMenuText, 1)->getTextColor(), (host::Color4B{135, 238, 254, 255}));
    ASSERT_EQ(scene()._popDetailNode->getChildrenCount(), 1u);
    EXPECT_NE(StandInScreen<3>::getInstance(), nullptr);
}

TEST_F(MainSceneControls, ALockedTabToastsWhenItOpensAndKeepsThePage) {
    start();
    standInPages();
    tapTab(BottomMenuIdx::ADVISER);
    // Counted after the first tap, so that the difference belongs to the locked tab alone.
    size_t clicks = world.clickSounds();
    tapTab(BottomMenuIdx::HOME);  // the union opens in period 2
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    ASSERT_EQ(world.toasts().size(), 1u);
    EXPECT_EQ(world.toasts()[0],
              SystemOpenSheetManager::getInstance()->getSystemOpenTips(ESystemType::ESystem_Union));
    // The comparison with the manager's own text would also hold if that text were unfilled, so
    // the period number and the absence of a percent sign are checked separately.
    EXPECT_NE(world.toasts()[0].find(" 需要时代2开放"), std::string::npos);
    EXPECT_EQ(world.toasts()[0].find('%'), std::string::npos);
    EXPECT_EQ(scene()._chooseMenu, BottomMenuIdx::ADVISER);
    EXPECT_NE(StandInScreen<2>::getInstance(), nullptr);
}

TEST_F(MainSceneControls, TheChosenTabOnlyClicksAndTheCityTabClosesAnyPage) {
    start();
    standInPages();
    size_t clicks = world.clickSounds();
    // The city tab is already chosen at the start, so the tap makes its sound and moves nothing.
    tapTab(BottomMenuIdx::MAIN_CITY);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(tabXs(), (std::vector<double>{95, 250, 390, 530, 670}));

    for (int tab : {BottomMenuIdx::ADVISER, BottomMenuIdx::MEET, BottomMenuIdx::TECH}) {
        tapTab(tab);
        EXPECT_EQ(scene()._popDetailNode->getChildrenCount(), 1u);  // the page before was closed
    }
    tapTab(BottomMenuIdx::MAIN_CITY);
    EXPECT_EQ(scene()._popDetailNode->getChildrenCount(), 0u);
    EXPECT_EQ(StandInScreen<3>::getInstance(), nullptr);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(MainSceneControls, TheUnionTabAsksForTheUnionEveryTimeOrShowsTheHomePage) {
    start(inPeriod2(880));
    standInPages();
    // The second round shows that the information is requested again instead of being kept from
    // the first visit.
    for (int round = 0; round < 2; ++round) {
        tapTab(BottomMenuIdx::HOME);
        EXPECT_NE(StandInScreen<4>::getInstance(), nullptr);
        tapTab(BottomMenuIdx::MAIN_CITY);
    }
    ASSERT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_UNION_GET_INFO, K_SOCKET_UNION_GET_INFO}));
    EXPECT_THAT(testing_world::fieldsOf(world.sent()[0]), testing::Contains("UNID=880"));

    // The id is changed while the city tab is chosen; the next tap on the union tab has to read it
    // anew and pick the home page, without a request.
    UnionManager::getInstance()->_myUnionId = 0;
    world.clearSent();
    tapTab(BottomMenuIdx::HOME);
    EXPECT_NE(StandInScreen<6>::getInstance(), nullptr);
    EXPECT_EQ(StandInScreen<4>::getInstance(), nullptr);
    EXPECT_TRUE(world.sent().empty());
}

// How each side button shows its screen: on the screen stack, or as a child of the main scene,
// filled or not, and what it asks the server first.
TEST_F(MainSceneControls, EachSideButtonOpensItsScreenAsItShould) {
    // The expected outcome of one press: presented means on top of the screen stack, otherwise the
    // screen is a child of the scene; filled means that setupUI() ran exactly once; sent lists the
    // requests in order.
    struct Case {
        const char* button;
        const char* screen;
        bool presented;
        bool filled;
        std::vector<int> sent;
    };
    const std::vector<Case> cases = {
        {"_periodButton", "UpgradePeriodLayer", false, true, {}},
        {"_addDiamondButton", "ShopLayer", true, false, {}},
        {"_addCoinButton", "ShopLayer", true, false, {}},
        {"_mainQuestInfoBtn", "MainQuestLayer", true, false, {}},
        {"_chatButton",
         "ChatLayer",
         true,
         false,
         {K_SOCKET_GET_PUBLIC_CHAT_LIST, K_SOCKET_REQUEST_GET_FRIENDS_LIST}},
        {"_friendBtn", "FriendScene", true, false, {}},
        {"_consoleButton", "ConsoleLayer", false, false, {}},
        {"_curtainBagButton", "BagLayer", false, false, {}},
        {"_curtainMailButton", "MailsLayer", true, false, {K_SOCKET_GET_MAIL_LIST}},
        {"_curtainMarketButton", "MarketLayer", false, true, {}},
        {"_curtainTaskButton", "QuestAndAchievedLayer", true, false, {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        standIn<1>(c.screen);
        world.clearSent();
        size_t clicks = world.clickSounds();
        world.tap(c.button);
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_EQ(world.sentActions(), c.sent);
        auto* screen = StandInScreen<1>::getInstance();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getParent() == &scene(), !c.presented);
        EXPECT_EQ(world.topLayer() == screen, c.presented);
        EXPECT_EQ(screen->fills, c.filled ? 1 : 0);
        // A presented screen leaves through the stack and a child of the scene removes itself;
        // either way the next button starts with nothing open.
        if (c.presented)
            host::UIManager::getInstance()->dismissLayer();
        else
            screen->destroy7();
        harbor::ScreenRegistry::remove(c.screen);
    }
}

TEST_F(MainSceneControls, TheHeadButtonOpensThePlayerInformation) {
    start();
    world.tap("_headButton");
    ASSERT_NE(PlayerInfoLayer::getInstance(), nullptr);
    EXPECT_EQ(PlayerInfoLayer::getInstance()->getParent(), &scene());
    PlayerInfoLayer::getInstance()->destroy7();
}

TEST_F(MainSceneControls, TheResourceButtonOpensThePanelAndTheNextPressClosesIt) {
    start();
    world.tap("_resourceDetailButton");
    EXPECT_TRUE(scene().isResrouceDetailShowing());
    EXPECT_EQ(scene()._resourceDetailNode->getChildrenCount(), 1u);
    // The same button closes the panel, and the panel's node must be empty again, not just hidden.
    world.tap("_resourceDetailButton");
    EXPECT_FALSE(scene().isResrouceDetailShowing());
    EXPECT_EQ(scene()._resourceDetailNode->getChildrenCount(), 0u);
}

}  // namespace
