/*
 * Checks the screen where a player sees what leaving the current period takes and sends the
 * upgrade. The tests set requirements and progress in the tables and snapshot, then open() starts
 * the scene and taps the period button. The screen holds a scrolling list with a header each for
 * main quest, buildings and techs, the last two opening into rows of cells. The tests read counts,
 * colours, cell looks and layout from it, and whether the upgrade button may be pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PeriodFixture.h"
#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/UI/Layers/UpgradePeriodItemCell.h"
#include "app/UI/Period/UpgradePeriodLayer.h"
#include "app/UI/Period/UpgradePeriodOverLayer.h"
#include "app/UI/Period/UpgradePeriodSpecContainer.h"
#include "app/UI/Period/UpgradePeriodTitleLayer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::PeriodFixture;

// Colours of a header's own count: red while the requirement is short, white once it is met.
constexpr host::Color4B kRed{255, 105, 105, 255};
constexpr host::Color4B kWhite{255, 255, 255, 255};

class PeriodUpgradeScreen : public PeriodFixture {
  protected:
    UpgradePeriodLayer& open() {
        start(snapshot);
        world.tap("_periodButton");
        UpgradePeriodLayer* screen = UpgradePeriodLayer::getInstance();
        if (!screen) throw std::logic_error("the period button opened no upgrade screen");
        return *screen;
    }
    // Usable only while the upgrade screen is open, since getInstance() gives null once the screen
    // has gone.
    static UpgradePeriodSpecContainer& list() { return *UpgradePeriodSpecContainer::getInstance(); }
    // What a header shows, as "own spec".
    static std::string counts(const UpgradePeriodTitleLayer& title) {
        return title._ownText->getString() + " " + title._specText->getString();
    }
    static std::vector<UpgradePeriodItemCell*> cells(const host::Node& holder) {
        std::vector<UpgradePeriodItemCell*> out;
        for (const auto& child : holder.getChildren())
            if (auto* cell = dynamic_cast<UpgradePeriodItemCell*>(child.get())) out.push_back(cell);
        return out;
    }
    // Both background sprites have to match, so a cell with frames of two different states reads
    // as plain.
    static std::string look(const UpgradePeriodItemCell& cell) {
        const std::string& frame = cell._bgSprite1->getSpriteFrameName();
        if (frame == "keji_di_2_1.png" && cell._bgSprite2->getSpriteFrameName() == "keji_di_2_0.png")
            return "met";
        if (frame == "keji_di_1_1.png" && cell._bgSprite2->getSpriteFrameName() == "keji_di_1_0.png")
            return "in progress";
        return "plain";
    }
    void toggle(const UpgradePeriodTitleLayer& title) { tapNode(*title._extendButton); }
    static double contentHeight(const UpgradePeriodLayer& screen) {
        return screen._specScrollView->getInnerContainerSize().height;
    }
};

TEST_F(PeriodUpgradeScreen, ShortTechsAreCountedInRedBlockTheUpgradeAndOpenInRowsOfSix) {
    require({101, 102, 103, 104, 201, 202, 203, 204}, {}, 1);
    researched({101, 102, 103, 104, 201});
    UpgradePeriodLayer& screen = open();

    EXPECT_EQ(screen.getParent(), &scene());
    EXPECT_EQ(list()._techTitle->_titleText->getString(), "科技总览");
    EXPECT_EQ(counts(*list()._techTitle), "5 /8");
    EXPECT_EQ(list()._techTitle->_ownText->getTextColor(), kRed);
    EXPECT_FALSE(list()._isEnoughToUpgrade);
    EXPECT_FALSE(screen._buildButton->isEnabled());
    EXPECT_EQ(screen._buildText->getOutlineColor(), (host::Color4B{50, 50, 50, 255}));
    EXPECT_EQ(screen._buildText->getOutlineSize(), 3);

    // Closed at first: the cells wait out of view, the arrow points sideways.
    EXPECT_EQ(list()._techExtendNode->getPosition(), host::Vec2(9999, 9999));
    EXPECT_EQ(list()._techTitle->_arrowSprite->getRotation(), 90);

    toggle(*list()._techTitle);
    EXPECT_TRUE(list()._techTitle->_isExtend);
    EXPECT_EQ(list()._techTitle->_arrowSprite->getRotation(), 270);
    EXPECT_EQ(world.clickSounds(), 2u);  // the period button and the toggle
    // Cell i stands at x = 30 + 100 * (i % 6) and y = 110 * (i / 6), so the eighth, i = 7, is at
    // 130, 110. Cells follow the order of the required list, which puts the five researched techs
    // first.
    std::vector<host::Vec2> positions;
    std::vector<std::string> looks;
    for (UpgradePeriodItemCell* cell : cells(*list()._techExtendNode)) {
        positions.push_back(cell->getPosition());
        looks.push_back(look(*cell));
        EXPECT_EQ(cell->_cellType, CellType::Tech);
    }
    EXPECT_EQ(positions,
              (std::vector<host::Vec2>{
                  {30, 0}, {130, 0}, {230, 0}, {330, 0}, {430, 0}, {530, 0}, {30, 110}, {130, 110}}));
    EXPECT_EQ(looks,
              (std::vector<std::string>{"met", "met", "met", "met", "met", "plain", "plain", "plain"}));

    // The blocked button sends nothing.
    world.tap("_buildButton");
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(UpgradePeriodLayer::getInstance(), &screen);
}

TEST_F(PeriodUpgradeScreen, BuildingsCountOnlyAtTheirHighestFinishedLevel) {
    // Five levels each: 3 of 5; 5 of 5; under upgrade from 4 to 5, so at 4.
    require({}, {2, 3, 4}, 1);
    building(2, 2, 3, BuildingStatus::FINISH);
    building(3, 3, 5, BuildingStatus::FINISH);
    building(4, 4, 5, BuildingStatus::IN_UPGRADING);
    open();

    EXPECT_EQ(list()._buildingTitle->_titleText->getString(), "建筑总览");
    EXPECT_EQ(counts(*list()._buildingTitle), "1 /3");
    EXPECT_EQ(list()._buildingTitle->_ownText->getTextColor(), kRed);
    std::vector<std::string> looks;
    for (UpgradePeriodItemCell* cell : cells(*list()._buildingExtendNode)) {
        looks.push_back(look(*cell));
        EXPECT_EQ(cell->_cellType, CellType::Building);
    }
    // A building below its highest level looks in progress, whereas a tech not yet researched
    // looks plain.
    EXPECT_EQ(looks, (std::vector<std::string>{"in progress", "met", "in progress"}));
    EXPECT_FALSE(list()._isEnoughToUpgrade);
}

TEST_F(PeriodUpgradeScreen, TheMainQuestStepIsCappedAtTheNumberOfMainQuests) {
    require({}, {}, 10);
    // Step 12 lies beyond the ten quests of the fixture's table, so the header shows 10. This
    // header is held in _moneyTitle although it counts the main quest.
    mainQuest(12);
    UpgradePeriodLayer& screen = open();
    EXPECT_EQ(list()._moneyTitle->_titleText->getString(), "主线任务");
    EXPECT_EQ(counts(*list()._moneyTitle), "10 /10");
    EXPECT_EQ(list()._moneyTitle->_ownText->getTextColor(), kWhite);
    EXPECT_TRUE(screen._buildButton->isEnabled());

    // Its header has no toggle: a tap on it changes nothing and plays nothing.
    EXPECT_FALSE(list()._moneyTitle->_extendButton->isVisible());
    // Taken before the tap, because opening the screen has already played a click.
    const size_t sounds = world.clickSounds();
    tapNode(*list()._moneyTitle);
    EXPECT_EQ(world.clickSounds(), sounds);
    EXPECT_EQ(list()._containerHeight, 380);
    EXPECT_EQ(UpgradePeriodLayer::getInstance(), &screen);
}

TEST_F(PeriodUpgradeScreen, AnEmptyTechListIsMetAndOpensToNothing) {
    require({}, {2}, 1);
    UpgradePeriodLayer& screen = open();
    EXPECT_EQ(counts(*list()._techTitle), "0 /0");
    // Requiring nothing counts as met, so 0 of 0 is white and not red.
    EXPECT_EQ(list()._techTitle->_ownText->getTextColor(), kWhite);
    toggle(*list()._techTitle);
    EXPECT_TRUE(list()._techTitle->_isExtend);
    EXPECT_EQ(list()._containerHeight, 380);
    EXPECT_EQ(contentHeight(screen), 730);
    // The building is short, so the upgrade stays blocked.
    EXPECT_FALSE(screen._buildButton->isEnabled());
}

TEST_F(PeriodUpgradeScreen, TheListHangsFromTheTopUntilItOutgrowsTheVisibleArea) {
    // Buildings 1 to 5 are listed twice on purpose: each entry gets its own cell, so 13 entries
    // fill three rows of six, where the eight distinct ids would fill two.
    require({101, 102, 103, 104, 201, 202, 203}, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5}, 1);
    UpgradePeriodLayer& screen = open();
    struct Step {
        const char* what;
        double height, rootY, content;
    };
    auto check = [&](const Step& step) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(list()._containerHeight, step.height);
        EXPECT_EQ(list()._rootNode->getPositionY(), step.rootY);
        EXPECT_EQ(list().getContentSize(), host::Size(660, step.content));
        EXPECT_EQ(contentHeight(screen), step.content);
    };
    // The visible height is 730. The closed list is 380 high, so its root is lifted by 730 - 380 =
    // 350 to make it hang from the top.
    check({"both closed", 380, 350, 730});
    EXPECT_EQ(list()._moneyTitle->getPositionY(), 260);

    toggle(*list()._techTitle);
    // Seven techs fill two rows of 110: 380 + 220 = 600, and the root sinks to 730 - 600 = 130.
    check({"seven techs open", 600, 130, 730});

    toggle(*list()._buildingTitle);
    // Three building rows add 330, and 600 + 330 = 930 exceeds 730. From there the content grows
    // with the list and the root stays at 0.
    check({"both open", 930, 0, 930});
    // From the bottom up: the tech rows, their header, the gap, the building rows, ...
    EXPECT_EQ(list()._techExtendNode->getPosition(),
              list()._buildingExtendNode->getPosition() - host::Vec2(0, 350));
    // The tech header sits on its 220 of rows. The building rows begin 130 higher, at 350, which
    // puts their header at 350 + 330 = 680 and the quest header another 130 up, at 810.
    EXPECT_EQ(list()._techTitle->getPositionY(), 220);
    EXPECT_EQ(list()._buildingTitle->getPositionY(), 680);
    EXPECT_EQ(list()._moneyTitle->getPositionY(), 810);
    // Shown from the top; a drag over the building cells scrolls the list through them.
    EXPECT_EQ(screen._specScrollView->getInnerContainerPosition().y, -200);
    // Height 400 falls within the building rows, which run from 350 to 680.
    const host::Vec2 onCells = list().convertToWorldSpace({330, 400});
    world.dragFrom(onCells.x, onCells.y, 0, 120);
    EXPECT_GT(screen._specScrollView->getInnerContainerPosition().y, -200);
    EXPECT_TRUE(list()._buildingTitle->_isExtend);

    toggle(*list()._techTitle);
    // Without the two tech rows, 930 - 220 = 710 fits the view again, leaving a root offset of 20.
    check({"techs closed again", 710, 20, 730});
    EXPECT_EQ(list()._techExtendNode->getPosition(), host::Vec2(9999, 9999));
}

TEST_F(PeriodUpgradeScreen, WithEverythingMetTheUpgradeIsSentAndTheScreenGoesAtOnce) {
    require({101}, {3}, 2);
    researched({101});
    building(3, 3, 5, BuildingStatus::FINISH);
    UpgradePeriodLayer& screen = open();
    ASSERT_TRUE(screen._buildButton->isEnabled());
    EXPECT_NE(screen._buildText->getOutlineColor(), (host::Color4B{50, 50, 50, 255}));

    world.tap("_buildButton");
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]), (std::vector<std::string>{"ActionId=1022"}));
    // No reply has been delivered yet, so the screen goes on sending, not on success. The
    // reference screen must not be used from here on, as the layer has been removed.
    EXPECT_EQ(UpgradePeriodLayer::getInstance(), nullptr);
    EXPECT_EQ(UpgradePeriodSpecContainer::getInstance(), nullptr);
    // A cleared instance pointer would not show that the layer left the scene, so the children are
    // searched too.
    for (const auto& child : scene().getChildren())
        EXPECT_EQ(dynamic_cast<UpgradePeriodLayer*>(child.get()), nullptr);

    // Success: the period reached screen of period 2 above the rebuilt city.
    deliverUpgradeReply();
    auto* reached = dynamic_cast<UpgradePeriodOverLayer*>(world.topLayer());
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->_newPeriod, 2);
    EXPECT_EQ(reached->_titleText->getString(), TLocalizedString("time_name_2"));
}

TEST_F(PeriodUpgradeScreen, ARefusedUpgradeGetsTheToastAndNoScreen) {
    // The defaults ask for no tech, no building and only quest step 1, so this test needs no setup
    // of its own.
    open();
    world.tap("_buildButton");
    deliverUpgradeReply(ServerReturn::ConditionLimit);
    EXPECT_EQ(world.topLayer(), nullptr);
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{returnTypeToastText(ServerReturn::ConditionLimit)}));
}

TEST_F(PeriodUpgradeScreen, TheCloseButtonTakesTheScreenAwayAndTheNextOpeningBuildsItAnew) {
    require({101}, {}, 1);
    UpgradePeriodLayer& first = open();
    // Opened before closing, so that the closed group found later proves the state was not carried
    // over.
    toggle(*list()._techTitle);
    tapNode(*first._closeButton);
    EXPECT_EQ(UpgradePeriodLayer::getInstance(), nullptr);
    world.frames(1);

    world.tap("_periodButton");
    ASSERT_NE(UpgradePeriodLayer::getInstance(), nullptr);
    EXPECT_FALSE(list()._techTitle->_isExtend);
    EXPECT_EQ(list()._containerHeight, 380);
}

TEST_F(PeriodUpgradeScreen, APeriodTheTablesDoNotKnowIsLoggedAndCannotBeLeft) {
    // The fixture's table holds only periods 1 and 2. The counts read 0 /0 as they do for an empty
    // list, which would count as met, yet the button has to be disabled: an unknown period cannot
    // be judged by its counts alone.
    snapshot.period(4);
    UpgradePeriodLayer& screen = open();
    EXPECT_TRUE(world.log().contains("UpgradePeriodSpecContainer: no period 4 in the period table"));
    EXPECT_EQ(counts(*list()._techTitle), "0 /0");
    EXPECT_EQ(list()._containerHeight, 380);
    EXPECT_FALSE(screen._buildButton->isEnabled());
}

}  // namespace
