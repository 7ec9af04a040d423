/*
 * Plays through the build screen of a ground: what it shows before building, the build request,
 * the countdown and the change to the upgrade screen. The tests set up the player's snapshot
 * first, then call start() and open the ground, and queue the server's answer before the tap that
 * asks for it. The screen does not react to a reply or push at once but notices the changed
 * building record at its next poll, so the tests let time pass before they look at it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/CommonDef.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/UI/Building/BuildGroundLayer.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Layers/UpgradePeriodItemCell.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::GroundScreenFixture;

constexpr host::Color4B kGrey{128, 128, 128, 255};

class BuildScreen : public GroundScreenFixture {
  protected:
    // Throws when the ground opens some other screen or none, which ends the test there instead of
    // going on with a null pointer. The reference is of use only until the screen closes.
    BuildGroundLayer& openBuild(int groundIdx) {
        auto* screen = dynamic_cast<BuildGroundLayer*>(open(groundIdx));
        if (!screen) throw std::logic_error("no build screen opened on ground " + std::to_string(groundIdx));
        return *screen;
    }
    // The defaults describe an accepted build that has just begun, with 60 seconds to go. A
    // refusal changes only ret and still carries the building and the countdown.
    static Json buildReply(int groundIdx, int buildingId, int ret = 1, int status = 1, int countdown = 60) {
        return {{"ActionId", K_SOCKET_BUILD_BUILDING},
                {"ret", ret},
                {"POS", groundIdx},
                {"BD", {{"BUID", 5000 + groundIdx}, {"CID", buildingId}, {"LV", 1}, {"ST", status}}},
                {"CD", countdown}};
    }
};

TEST_F(BuildScreen, WithoutConditionsTheShortPanelShowsTheFirstLevelItsOutputsAndItsCostsInPlace) {
    start();
    BuildGroundLayer& screen = openBuild(3);
    EXPECT_EQ(BuildGroundUI::getInstance(), &screen);
    EXPECT_EQ(screen.getParent(), MainScene::getInstance());

    EXPECT_EQ(screen._buildingSprite->getTextureFile(), "building/farm.png");
    EXPECT_DOUBLE_EQ(screen._buildingSprite->getScale(), 0.8);
    EXPECT_EQ(screen._nameText->getString(), TLocalizedString("build_name_3"));
    EXPECT_EQ(screen._levelText->getString(), "Lv.1");

    // Upkeep first, then the produce; the table's amounts, no bonus.
    EXPECT_EQ(values(*screen._produceItemsNode), (std::vector<std::string>{"-3/5s", "10/5s"}));
    EXPECT_EQ(positions(*screen._produceItemsNode), (std::vector<host::Vec2>{{420, 970}, {420, 890}}));
    EXPECT_EQ(cells(*screen._produceItemsNode)[0]->_iconSprite->getSpriteFrameName(), "icon_wood.png");

    // Population, then the one-off costs, three to a row; wood is met exactly, stone is short.
    EXPECT_EQ(values(*screen._costItemPosNode),
              (std::vector<std::string>{"5/40", "100/5000", "30/30", "20/10"}));
    EXPECT_EQ(positions(*screen._costItemPosNode),
              (std::vector<host::Vec2>{{0, 0}, {220, 0}, {440, 0}, {0, -70}}));
    std::vector<host::Color4B> colours;
    for (auto* cell : cells(*screen._costItemPosNode)) colours.push_back(cell->_valueText1->getTextColor());
    // An amount that is just enough is not marked: 30 of 30 passes, while 20 of 10 is red and by
    // itself disables the build button below.
    EXPECT_NE(colours[2], kRed);
    EXPECT_EQ(colours[3], kRed);

    EXPECT_FALSE(screen._conditionNode->isVisible());
    EXPECT_EQ(screen._bgImg->getContentSize(), host::Size(726, 820));
    EXPECT_EQ(screen._costTimeText->getPositionY(), 492);
    EXPECT_EQ(screen._costTimeText->getString(), "耗时：60秒");
    for (host::Button* button : {screen._buildButton, screen._advButton, screen._diamondButton})
        EXPECT_EQ(button->getPositionY(), 400);

    EXPECT_FALSE(screen._buildButton->isEnabled());
    EXPECT_EQ(screen._buildText->getTextColor(), kGrey);
    EXPECT_TRUE(screen._buildButton->isVisible());
    EXPECT_FALSE(screen._advButton->isVisible());
    EXPECT_FALSE(screen._diamondButton->isVisible());

    // Short costs send nothing.
    world.tap("_buildButton");
    EXPECT_TRUE(sentOf(K_SOCKET_BUILD_BUILDING).empty());
}

// The mill on ground 4 needs tech 103 and the house at level 3.
struct ConditionCase {
    // Ends up in the test's name, so it must be unique and made of letters and digits without
    // spaces.
    const char* name;
    int houseLevel;
    std::vector<int> researched;
    bool techMet, houseMet;
};

class BuildConditions : public BuildScreen, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(BuildConditions, MakeTheTallPanelAndBlockTheBuildUntilMet) {
    const ConditionCase& c = GetParam();
    building(2, 2, c.houseLevel, BuildingStatus::FINISH);
    techs(c.researched);
    start();
    BuildGroundLayer& screen = openBuild(4);

    EXPECT_TRUE(screen._conditionNode->isVisible());
    // Showing the conditions makes the panel 190 taller than the short one (1010 against 820), and
    // the time text and the buttons move down by the same 190: 492 to 302 and 400 to 210.
    EXPECT_EQ(screen._bgImg->getContentSize(), host::Size(726, 1010));
    EXPECT_EQ(screen._costTimeText->getPositionY(), 302);
    for (host::Button* button : {screen._buildButton, screen._advButton, screen._diamondButton})
        EXPECT_EQ(button->getPositionY(), 210);

    std::vector<UpgradePeriodItemCell*> row;
    for (const auto& child : screen._conditionPosNode->getChildren())
        row.push_back(dynamic_cast<UpgradePeriodItemCell*>(child.get()));
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->getPosition(), host::Vec2(0, 0));
    EXPECT_EQ(row[1]->getPosition(), host::Vec2(120, 0));
    EXPECT_EQ(row[0]->_titleText->getString(), TLocalizedString("tech_name_103"));
    EXPECT_EQ(row[1]->_titleText->getString(), "Lv.3/Lv." + std::to_string(c.houseLevel));
    // Only the pictures of a met condition are named; the comparison with met then asks for them
    // when it holds and for any other picture when it does not.
    for (auto [cell, met] : {std::pair{row[0], c.techMet}, std::pair{row[1], c.houseMet}}) {
        EXPECT_EQ(cell->_titleText->getTextColor(), met ? kWhite : kRed);
        EXPECT_EQ(cell->_bgSprite1->getSpriteFrameName() == "keji_di_2_1.png", met);
        EXPECT_EQ(cell->_bgSprite2->getSpriteFrameName() == "keji_di_2_0.png", met);
    }
    // Both conditions must hold; the costs play no part because the stock covers them, as the
    // BothMet case would otherwise stay disabled.
    EXPECT_EQ(screen._buildButton->isEnabled(), c.techMet && c.houseMet);
}

INSTANTIATE_TEST_SUITE_P(, BuildConditions,
                         ::testing::Values(ConditionCase{"BothMissing", 2, {}, false, false},
                                           ConditionCase{"TheTechOnly", 2, {103}, true, false},
                                           ConditionCase{"BothMet", 3, {103}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildScreen, APressSendsTheBuildTheReplyBringsTheCountdownAndTheFinishOpensTheUpgradeScreen) {
    // Lifts the stone from 10 to the 20 that the farm costs, so that nothing is short and the
    // button can be pressed.
    snapshot.item(3, 301, 20);
    start();
    BuildGroundLayer& screen = openBuild(3);
    ASSERT_TRUE(screen._buildButton->isEnabled());

    world.server().answer(K_SOCKET_BUILD_BUILDING, buildReply(3, 3).dump());
    world.tap("_buildButton");
    EXPECT_EQ(sentOf(K_SOCKET_BUILD_BUILDING),
              (std::vector<std::vector<std::string>>{{"POS=3", "ActionId=1003"}}));
    // Disabled from the press on, before the screen shows the reply, so a second tap cannot send
    // the build again.
    EXPECT_FALSE(screen._buildButton->isEnabled());
    EXPECT_EQ(world.clickSounds(), 1u);

    // The next poll shows the countdown with the speed-up price of level 1.
    world.advance(1.0);
    EXPECT_TRUE(record(3).isBuildingInBuilding());
    EXPECT_FALSE(screen._buildButton->isVisible());
    // Hidden, yet enabled again: the block set by the press does not last once the countdown is
    // shown.
    EXPECT_TRUE(screen._buildButton->isEnabled());
    EXPECT_EQ(screen._buildText->getString(), "购买VIP加速");
    EXPECT_EQ(screen._buildText->getTextColor(), kWhite);
    EXPECT_TRUE(screen._advButton->isVisible());
    EXPECT_TRUE(screen._diamondButton->isVisible());
    EXPECT_EQ(screen._diamondSprite->getSpriteFrameName(), "icon_diamond.png");
    EXPECT_EQ(screen._diamondCountText->getString(), "20");
    EXPECT_TRUE(screen._costTimeText->isVisible());
    EXPECT_EQ(screen._costTimeText->getString(), formatTimeToFull(record(3)._buildingCD));
    // Two empty texts would also satisfy the line above, so this makes sure that there is a time
    // to show.
    EXPECT_NE(screen._costTimeText->getString(), "");
    EXPECT_EQ(values(*screen._costItemPosNode).size(), 4u) << "the cost grid stays as filled";

    // The diamond and advert buttons only click.
    world.tap("_diamondButton");
    world.tap("_advButton");
    EXPECT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_BUILD_BUILDING}));

    // The finish push: the next poll closes the screen and the ground opens the upgrade screen with
    // the level-up effect, without the enter animation.
    deliver(finishPush(3, 3, 1));
    EXPECT_EQ(BuildGroundUI::getInstance(), &screen) << "the poll notices it";
    // Goes one frame at a time and stops as soon as the screen is gone, so that the checks see the
    // upgrade screen as it opened. Sixty frames are the limit, and the reference to the old screen
    // must not be used after this loop.
    for (int frame = 0; frame < 60 && BuildGroundUI::getInstance(); ++frame) world.frames(1);
    EXPECT_EQ(BuildGroundUI::getInstance(), nullptr);
    auto* upgrade = dynamic_cast<UpgradeBuildingLayer*>(UpgradeBuildingUI::getInstance());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->_groundIdx, 3);
    EXPECT_FALSE(upgrade->_isAniEnter);
    EXPECT_EQ(upgrade->_ACT_CenterNode->getNumberOfRunningActions(), 0u);
    auto effects = effectsOn(*upgrade->_buildingSprite->getParent());
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getPosition(), upgrade->_buildingSprite->getPosition());
    EXPECT_DOUBLE_EQ(effects[0]->getScale(), getBuildingWidth(3) / K_STANDARD_BUILDING_WIDTH);
    EXPECT_EQ(upgrade->_levelText->getString(), "Lv.1/3");
}

TEST_F(BuildScreen, ARefusedBuildLeavesTheButtonDisabledAndShowsNoCountdown) {
    snapshot.item(3, 301, 20);
    start();
    BuildGroundLayer& screen = openBuild(3);
    // The refused reply still says that the building is under construction with 60 seconds left.
    // The client has to go by ret and ignore the rest, or a countdown would appear for a building
    // that was never started.
    world.server().answer(K_SOCKET_BUILD_BUILDING, buildReply(3, 3, ServerReturn::ItemNotEnough).dump());
    world.tap("_buildButton");
    world.advance(2.0);
    EXPECT_EQ(BuildGroundUI::getInstance(), &screen);
    EXPECT_FALSE(screen._buildButton->isEnabled());
    EXPECT_TRUE(screen._buildButton->isVisible());
    EXPECT_FALSE(screen._diamondButton->isVisible());
    EXPECT_EQ(world.toasts().size(), 1u) << "the main scene's toast, none of the screen's own";
}

TEST_F(BuildScreen, OpenedOnARunningConstructionItShowsTheCountdownAtOnceAndClosingLeavesItRunning) {
    building(3, 3, 1, BuildingStatus::IN_BUILDING);
    start();
    BuildGroundLayer& screen = openBuild(3);
    EXPECT_FALSE(screen._buildButton->isVisible()) << "even with the stone short";
    EXPECT_TRUE(screen._diamondButton->isVisible());
    EXPECT_EQ(screen._costTimeText->getString(), "") << "the server has not told the seconds left yet";
    EXPECT_TRUE(screen._isShowingCDing);

    world.tap("_closeButton");
    EXPECT_EQ(BuildGroundUI::getInstance(), nullptr);
    EXPECT_TRUE(record(3).isBuildingInBuilding());
    // Written straight into the record, 3725 seconds being 1 hour, 2 minutes and 5 seconds. The
    // new screen must take the time from there, as the closed one never had it.
    record(3)._buildingCD = 3725;
    BuildGroundLayer& again = openBuild(3);
    EXPECT_EQ(again._costTimeText->getString(), formatTimeToFull(3725));
    EXPECT_FALSE(again._buildButton->isVisible());
}

}  // namespace
