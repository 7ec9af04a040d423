/*
 * Drives the building upgrade screen inside a simulated client and checks what it shows, what it
 * sends, which sound it loops and when it closes or reopens. Buildings, advisers, techs and table
 * files are prepared before start(), and the screen is opened on a ground index after it. Server
 * messages then enter through deliver() or a scripted answer, touches go through world, and time
 * moves with world.advance() or world.frames(). A reopen makes a new layer object, so the tests
 * keep the address of the first screen and compare it with the one now open. The second fixture
 * extends the first to hiring workers, stationing advisers and the panel that shrinks when a
 * section is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/UI/Adviser/PopChooseAdviserLayer.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::GroundScreenFixture;

// The outline colours of the build button's text; the tests check them beside isEnabled(), because
// the look and the enabled flag are set apart from each other.
constexpr host::Color4B kEnabledOutline{175, 57, 16, 255};
constexpr host::Color4B kDisabledOutline{50, 50, 50, 255};
// The path as the sound helpers expect it; the log line about a failed start carries just the file
// name.
const std::string kFarmSound = "sound/build_farm.mp3";

// Adds opening, lookup and message helpers to the ground fixture. The screens are owned by the
// client, so the pointers and references handed out here own nothing.
class UpgradeScreen : public GroundScreenFixture {
  protected:
    // Throws when no upgrade screen appears, so a test can hold a reference without a null check
    // and the failure names the ground. Once the screen has been closed or reopened, the tests use
    // this reference for its address alone.
    UpgradeBuildingLayer& openUpgrade(int groundIdx) {
        auto* screen = dynamic_cast<UpgradeBuildingLayer*>(open(groundIdx));
        if (!screen)
            throw std::logic_error("no upgrade screen opened on ground " + std::to_string(groundIdx));
        return *screen;
    }
    // Looks up the current screen without opening one. The result is null when none is open or
    // when the open one is of another type, which lets the tests use it to wait for a close or a
    // reopen.
    static UpgradeBuildingLayer* openScreen() {
        return dynamic_cast<UpgradeBuildingLayer*>(UpgradeBuildingUI::getInstance());
    }
    // One flag per cell in cell order, true where the first value text is red, which is how a cost
    // the player cannot cover is marked.
    static std::vector<bool> reds(const host::Node& holder) {
        std::vector<bool> out;
        for (auto* cell : cells(holder)) out.push_back(cell->_valueText1->getTextColor() == kRed);
        return out;
    }
    // The smallest reply, without building data: whatever the screen shows after it comes from the
    // records as they already stand.
    static Json reply(int actionId, int ret) { return {{"ActionId", actionId}, {"ret", ret}}; }
    // The farm upgrading from level 2 to 3 with `seconds` left.
    void startUpgrading(int seconds) {
        // While an upgrade runs the record already holds the target level, 3 here, and the screen
        // shows the level before it, hence "Lv.2/3" in the tests that use this helper.
        building(3, 3, 3, BuildingStatus::IN_UPGRADING);
        start();
        record(3)._buildingCD = seconds;
    }
};

TEST_F(UpgradeScreen, TheOutputCountsWorkersAdvisersAndTechsOfEveryPeriodWithTheNextLevelsChanges) {
    // P 10, W 2 x 3, A 5 (skill level 5 of farming), T 1.5 + 1.0 (tech 102 boosts the mill, 104 is
    // not researched): 16 x 1.075 = 17.2.
    adviser(3001, 1001, 5);
    // The arguments are ground, building, level, status, workers and the ids of the stationed
    // advisers.
    building(3, 3, 1, BuildingStatus::FINISH, 2, {3001});
    // Techs 101 and 201 make up the 2.5 percent. Tech 102 is researched as well, so the sum would
    // be too high if the screen did not filter by building.
    techs({101, 102, 201});
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), &screen);
    EXPECT_TRUE(screen._isAniEnter);
    EXPECT_GT(screen._ACT_CenterNode->getNumberOfRunningActions(), 0u) << "a tap opens it with the animation";

    // The three parts are checked apart before the total. The percentages are added, not
    // compounded: 5 + 2.5 gives 16 x 1.075 = 17.2, while 1.05 x 1.025 would give 17.22.
    EXPECT_DOUBLE_EQ(screen.calcWorkerProduce(), 6);
    EXPECT_DOUBLE_EQ(screen.calcAdviserAdditionPercent(), 5);
    EXPECT_DOUBLE_EQ(screen.calcTechAdditionPercent(), 2.5);
    EXPECT_EQ(screen._produceTitleText->getString(), "产出：");
    // Next level: wood 5 (a change of -2), food (14 + 6) x 1.075 - 17.2 = +4.3.
    EXPECT_EQ(values(*screen._outPutNode), (std::vector<std::string>{"-3/5s -2/5s", "17.2/5s +4.3/5s"}));
    EXPECT_EQ(positions(*screen._outPutNode), (std::vector<host::Vec2>{{0, 0}, {0, -50}}));
    // The change is green in both cells, also for wood, where -2 means that the next level
    // consumes more. The wood amounts carry no bonus: they go from -3 to -5 exactly.
    for (auto* cell : cells(*screen._outPutNode)) EXPECT_EQ(cell->_valueText2->getTextColor(), kGreen);

    EXPECT_EQ(screen._buildingSprite->getTextureFile(), "building/farm.png");
    EXPECT_EQ(screen._nameText->getString(), TLocalizedString("build_name_3"));
    EXPECT_EQ(screen._titleText->getString(), TLocalizedString("build_name_3"));
    EXPECT_EQ(screen._levelText->getString(), "Lv.1/3");

    // Level 2 costs: population, four one-off costs, the city hall at level 2: six cells in three
    // rows, so the grid moves up to 705.
    EXPECT_FALSE(screen._maxLevelText->isVisible());
    EXPECT_TRUE(screen._upgradeNode->isVisible());
    EXPECT_EQ(values(*screen._upCostNode),
              (std::vector<std::string>{"10/40", "500/5000", "80/30", "40/10", "1/0", "Lv.2/Lv.2"}));
    // A cell reads needed/owned. 80/30, 40/10 and 1/0 fall short and are red; 10/40 and 500/5000
    // are covered, and the city hall's level 2 meets the level 2 asked for.
    EXPECT_EQ(reds(*screen._upCostNode), (std::vector<bool>{false, false, true, true, true, false}));
    // Two columns 190 apart and rows 50 apart, filled row by row: cell i sits at (i % 2 x 190, -(i
    // / 2) x 50), so cell 5 is at (190, -100).
    EXPECT_EQ(positions(*screen._upCostNode),
              (std::vector<host::Vec2>{{0, 0}, {190, 0}, {0, -50}, {190, -50}, {0, -100}, {190, -100}}));
    EXPECT_EQ(cells(*screen._upCostNode)[5]->_iconSprite->getTextureFile(), "building/cityhall.png");
    EXPECT_EQ(screen._upCostNode->getPositionY(), 705);
    EXPECT_EQ(screen._costTimeText->getString(), "耗时：120秒");
    EXPECT_EQ(screen._costTimeText->getPositionX(), 580);

    EXPECT_FALSE(screen._buildButton->isEnabled());
    EXPECT_EQ(screen._buildText->getOutlineColor(), kDisabledOutline);
    EXPECT_TRUE(screen._buildButton->isVisible());
    // The other two buttons are laid out at the build button's height even while hidden, so the
    // row does not jump when the countdown view swaps them in.
    for (host::Button* button : {screen._advButton, screen._diamondButton}) {
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(button->getPositionY(), screen._buildButton->getPositionY());
    }
    // Goes past the enabled flag: a tap on the disabled button must not reach the server.
    world.tap("_buildButton");
    EXPECT_TRUE(sentOf(K_SOCKET_UPGRADE_BUILDING).empty());
}

TEST_F(UpgradeScreen, WithoutBonusesTheOutputIsTheTablesAndAnUnchangedAmountShowsAZeroChange) {
    building(3, 3, 2, BuildingStatus::FINISH);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    // Levels 2 and 3 have equal amounts, so the change is 0. It is printed without a sign and is
    // not left out.
    EXPECT_EQ(values(*screen._outPutNode), (std::vector<std::string>{"-5/5s 0/5s", "14/5s 0/5s"}));
    EXPECT_EQ(values(*screen._upCostNode), (std::vector<std::string>{"20/40", "1000/5000"}));
    // Two cells fill one row, and the grid then sits at 680, 25 below its place with three rows.
    EXPECT_EQ(screen._upCostNode->getPositionY(), 680);
    EXPECT_EQ(screen._costTimeText->getString(), "耗时：30秒");
    EXPECT_TRUE(screen._buildButton->isEnabled());
    EXPECT_EQ(screen._buildText->getOutlineColor(), kEnabledOutline);
}

TEST_F(UpgradeScreen, AtTheTopLevelTheNextLevelIsHiddenAndAHouseShowsItsResidents) {
    // Just the house is set up here; ground 1 has its city hall from the fixture, already at its
    // top level 2.
    building(2, 2, 1, BuildingStatus::FINISH);
    start();
    UpgradeBuildingLayer& hall = openUpgrade(1);
    EXPECT_EQ(hall._levelText->getString(), "Lv.2/2");
    // Without a next level the second part is missing altogether, unlike the "0/5s" of an
    // unchanged amount.
    EXPECT_EQ(values(*hall._outPutNode), (std::vector<std::string>{"8/5s"}));
    EXPECT_TRUE(hall._maxLevelText->isVisible());
    EXPECT_FALSE(hall._upgradeNode->isVisible());
    EXPECT_EQ(hall._costTimeText->getString(), "");
    EXPECT_FALSE(hall._buildButton->isEnabled());
    EXPECT_EQ(hall._buildText->getOutlineColor(), kDisabledOutline);

    world.tap("_closeButton");
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);
    UpgradeBuildingLayer& house = openUpgrade(2);
    EXPECT_EQ(house._produceTitleText->getString(), "常驻人口：");
    // Residents are a number of people and not a rate, so the "/5s" is absent: 20 now, and 20 + 15
    // = 35 at the next level.
    EXPECT_EQ(values(*house._outPutNode), (std::vector<std::string>{"20 +15"}));
    EXPECT_EQ(cells(*house._outPutNode)[0]->_itemType, ItemType::POPULATION);
}

TEST_F(UpgradeScreen, APressSendsTheUpgradeAndTheFinishPushReopensTheGroundWithTheEffect) {
    building(3, 3, 2, BuildingStatus::FINISH);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    // Scripted before the tap, so that the request finds its answer. The reply puts the building
    // into the upgrading state with the target level 3 and 300 seconds left.
    world.server().answer(K_SOCKET_UPGRADE_BUILDING,
                          Json{{"ActionId", K_SOCKET_UPGRADE_BUILDING},
                               {"ret", 1},
                               {"POS", 3},
                               {"BD", {{"BUID", 5003}, {"CID", 3}, {"LV", 3}, {"ST", 2}}},
                               {"CD", 300}}
                              .dump());
    world.tap("_buildButton");
    EXPECT_EQ(sentOf(K_SOCKET_UPGRADE_BUILDING),
              (std::vector<std::vector<std::string>>{{"POS=3", "ActionId=1004"}}));
    // The button goes off with the press itself, before the countdown view replaces it, so a
    // second tap cannot send the upgrade twice.
    EXPECT_FALSE(screen._buildButton->isEnabled());

    // The countdown view: the level before the upgrade, level 3's speed-up price, no cost grid.
    world.advance(1.0);
    // The checks below describe the countdown view, so the test stops here if the reply was not
    // applied.
    ASSERT_TRUE(record(3).isBuildingInUpgrading());
    EXPECT_FALSE(screen._buildButton->isVisible());
    EXPECT_TRUE(screen._diamondButton->isVisible());
    EXPECT_EQ(screen._diamondCountText->getString(), "60");
    EXPECT_TRUE(screen._upCostNode->getChildren().empty());
    EXPECT_EQ(screen._costTimeText->getPositionX(), 375);
    // Compared with the live record instead of a fixed text, because the countdown has already
    // been running.
    EXPECT_EQ(screen._costTimeText->getString(), formatTimeToFull(record(3)._buildingCD));
    EXPECT_EQ(screen._levelText->getString(), "Lv.2/3");

    deliver(finishPush(3, 3, 3));
    // The reopen comes from the screen's own polling some frames after the push. The loop ends as
    // soon as another screen, or none, is open, and the limit of 60 frames turns a missing reopen
    // into a failed assertion instead of a hang.
    for (int frame = 0; frame < 60 && openScreen() == &screen; ++frame) world.frames(1);
    UpgradeBuildingLayer* reopened = openScreen();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, &screen);
    // A reopen skips the enter animation that a tap on the ground plays.
    EXPECT_FALSE(reopened->_isAniEnter);
    EXPECT_EQ(effectsOn(*reopened->_buildingSprite->getParent()).size(), 1u);
    EXPECT_EQ(reopened->_levelText->getString(), "Lv.3/3");
    EXPECT_TRUE(reopened->_maxLevelText->isVisible());
}

TEST_F(UpgradeScreen, ASpeedUpFailureToastsAndKeepsTheCountdownAndASuccessReopensWithTheEffect) {
    startUpgrading(300);
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_EQ(screen._levelText->getString(), "Lv.2/3") << "opened during the upgrade";
    EXPECT_EQ(values(*screen._outPutNode), (std::vector<std::string>{"-5/5s 0/5s", "14/5s 0/5s"}));
    ASSERT_TRUE(screen._diamondButton->isVisible());

    world.tap("_diamondButton");
    EXPECT_EQ(sentOf(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY),
              (std::vector<std::vector<std::string>>{{"POS=3", "ActionId=1038"}}));
    deliver(reply(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY, ServerReturn::MoneyNotEnough));
    ASSERT_EQ(world.toasts().size(), 1u);
    // Raises the standard toast for the same code as a second entry, so the screen's toast can be
    // compared without writing its text into the test.
    G_ShowToastByReturnType(ServerReturn::MoneyNotEnough);
    EXPECT_EQ(world.toasts()[0], world.toasts()[1]) << "the standard failure toast";
    EXPECT_EQ(openScreen(), &screen);
    EXPECT_TRUE(screen._diamondButton->isVisible());

    // The success comes before the finish push: the reopened screen still counts down.
    world.tap("_diamondButton");
    // The sent messages were not cleared, so the count includes the request that failed.
    EXPECT_EQ(sentOf(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY).size(), 2u);
    deliver(reply(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY, ServerReturn::Success));
    UpgradeBuildingLayer* reopened = openScreen();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, &screen);
    EXPECT_EQ(effectsOn(*reopened->_buildingSprite->getParent()).size(), 1u);
    EXPECT_TRUE(reopened->_diamondButton->isVisible());

    // Then the push: the poll reopens it once more, with the effect again.
    deliver(finishPush(3, 3, 3));
    // Waits against the second screen this time, since it is the one that polls now.
    for (int frame = 0; frame < 60 && openScreen() == reopened; ++frame) world.frames(1);
    UpgradeBuildingLayer* finished = openScreen();
    ASSERT_NE(finished, nullptr);
    ASSERT_NE(finished, reopened);
    EXPECT_EQ(effectsOn(*finished->_buildingSprite->getParent()).size(), 1u);
    EXPECT_EQ(finished->_levelText->getString(), "Lv.3/3");
    // Still the two from before, the failure toast and the one this test raised itself: neither
    // the success nor the push adds a toast.
    EXPECT_EQ(world.toasts().size(), 2u);
}

TEST_F(UpgradeScreen, TheBuildingSoundLoopsOnceRestartsOnARefillAndStopsOnEveryClose) {
    // The house on ground 2 has no building sound and serves the last check.
    building(2, 2, 1, BuildingStatus::FINISH);
    startUpgrading(300);
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_EQ(playing(kFarmSound), 1u);
    // Fills the open screen a second time. started() counts every start and playing() just the
    // loops still running, so 2 and 1 together show that the first loop was stopped before the
    // next began.
    screen.setupUI();
    EXPECT_EQ(started(kFarmSound), 2u);
    EXPECT_EQ(playing(kFarmSound), 1u) << "never two loops";

    // A reopen stops the loop of the closed screen; the new one starts its own.
    deliver(reply(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY, ServerReturn::Success));
    // The third start belongs to the reopened screen. Had the closed one kept its loop, two would
    // be playing.
    EXPECT_EQ(started(kFarmSound), 3u);
    EXPECT_EQ(playing(kFarmSound), 1u);

    world.tap("_closeButton");
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);
    EXPECT_EQ(playing(kFarmSound), 0u);

    // A building without a sound plays none.
    const size_t sounds = host::UIManager::getInstance()->sounds().size();
    // The number of sounds was taken after the farm screen had closed, so an equal number means
    // that opening the house asked the host for none.
    openUpgrade(2);
    EXPECT_EQ(host::UIManager::getInstance()->sounds().size(), sounds);
}

// A mended fault: the host that cannot start the loop answers -1, which is logged and skipped.
TEST_F(UpgradeScreen, ALoopTheHostCannotStartIsLoggedAndTheScreenWorksSilently) {
    building(3, 3, 2, BuildingStatus::FINISH);
    start();
    // Armed right before the opening, so that the failure falls on the building loop.
    host::UIManager::getInstance()->failNextSound();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_EQ(screen._soundId, -1);
    EXPECT_TRUE(logHas("UpgradeBuildingLayer: the building sound build_farm.mp3 did not start"));
    world.tap("_closeButton");
    // A screen that holds -1 must not pass it on as a sound to stop when it closes.
    EXPECT_FALSE(logHas("stopAudioEngineSound soundId = -1"));
}

// A mended fault: a worker count outside the level's capacity is logged and counted as given.
TEST_F(UpgradeScreen, AWorkerCountBeyondTheCapacityIsLoggedAndShownAsGiven) {
    building(3, 3, 2, BuildingStatus::FINISH, 7);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    // 14 + 7 x 3 = 35. A count cut to the capacity of 5 would read 14 + 15 = 29.
    EXPECT_EQ(values(*screen._outPutNode)[1], "35/5s 0/5s");
    EXPECT_TRUE(logHas("UpgradeBuildingLayer: ground 3 has 7 workers, outside 0 to the capacity 5"));
}

TEST_F(UpgradeScreen, ATouchEndingOutsideThePanelClosesItButTheTitleBandCountsAsInside) {
    building(3, 3, 2, BuildingStatus::FINISH);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    world.advance(0.5);  // the enter animation ends
    // The panel's top centre and its size on the screen.
    host::Vec2 top = screen._bgImg->getParent()->convertToWorldSpace(screen._bgImg->getPosition());
    const host::Size size = screen._bgImg->getContentSize();
    const double bottom = top.y - size.height;

    // The first tap lands 5 inside the lower left corner. The second lands 85 above the panel's
    // upper edge, where the title band still counts as part of it.
    world.tapAt(top.x - size.width / 2 + 5, bottom + 5);
    world.tapAt(top.x, top.y + 85);
    EXPECT_EQ(openScreen(), &screen) << "inside the panel and on its title bar";

    world.tapAt(top.x, bottom - 5);
    EXPECT_EQ(openScreen(), nullptr);
    EXPECT_EQ(world.clickSounds(), 0u) << "the outside tap plays no click";

    UpgradeBuildingLayer& again = openUpgrade(3);
    world.advance(0.5);
    // Starts 20 above the lower edge and ends 40 below it: the point where the touch ends decides,
    // not where it began.
    world.dragFrom(top.x, bottom + 20, 0, -60);
    EXPECT_EQ(openScreen(), nullptr) << "a touch that starts inside and ends outside";
    (void)again;
}

// The staffing sections: the farm on ground 3 has places for two advisers and, at level 1,
// five workers of 3 food each, hired from population (item 100, 40 owned).
class StaffSections : public UpgradeScreen {
  protected:
    // The button's position is relative to its parent, so the parent converts it to a point on the
    // screen. That point follows the button wherever the panel has been moved.
    void press(UpgradeBuildingLayer& screen) {
        const host::Vec2 at = screen._employBtn->getParent()->convertToWorldSpace(screen._employBtn->getPosition());
        world.tapAt(at.x, at.y);
    }
    // Keeps the first two fields of each hire request, ground and worker count, in the order sent.
    // The list grows until world.clearSent().
    std::vector<std::string> hires() {
        std::vector<std::string> out;
        for (const auto& fields : sentOf(K_SOCKET_EMPLOY_WORKER)) out.push_back(fields[0] + " " + fields[1]);
        return out;
    }
    // The panel of `height`, `lower` below its laid-out place, closes on a touch just below it.
    void checkShortened(UpgradeBuildingLayer& screen, double height, double lower) {
        // Lets the enter animation end first, because the positions below are those of the panel
        // at rest. The last tap closes the screen, so a test calls this as its final step.
        world.advance(0.5);
        EXPECT_FALSE(screen._employeeNode->isVisible());
        EXPECT_EQ(screen._bgImg->getContentSize(), (host::Size{726, height}));
        EXPECT_EQ(screen._offsetY, lower);
        EXPECT_EQ(screen._ACT_CenterNode->getPositionY(), ScreenSize.height / 2 - lower);
        const host::Vec2 top = screen._bgImg->getParent()->convertToWorldSpace(screen._bgImg->getPosition());
        // Lowering the panel by half of what it loses keeps it centred at 667. For 570 and 225 the
        // top is 952 and the bottom 382; for 810 and 105 they are 1072 and 262.
        EXPECT_EQ(top.y, 667 + 510 - lower);
        const double bottom = top.y - height;
        world.tapAt(top.x, bottom + 5);
        EXPECT_EQ(openScreen(), &screen) << "inside the panel";
        world.tapAt(top.x, bottom - 5);
        EXPECT_EQ(openScreen(), nullptr) << "just below it";
    }
    // NUM is the total number of workers after the hire, as in the request, and not the number
    // added.
    static Json hireReply(int ret, int workers) {
        return {{"ActionId", K_SOCKET_EMPLOY_WORKER}, {"ret", ret}, {"POS", 3}, {"NUM", workers}};
    }
    // Per slot: "hidden", "add" or the head's frame.
    static std::vector<std::string> slots(const UpgradeBuildingLayer& screen) {
        std::vector<std::string> out;
        // The slot's own visibility is asked first: in a hidden slot the add sign and the head
        // have no meaning, whatever their flags say.
        for (CellEquipment* slot : screen._allAddBtnTab) {
            if (!slot->isVisible())
                out.push_back("hidden");
            else if (slot->_addSpr->isVisible())
                out.push_back("add");
            else
                out.push_back(slot->_iconSpr->getSpriteFrameName());
        }
        return out;
    }
};

TEST_F(StaffSections, HiringAsksForOneMoreWorkerAndStopsAtTheCapacity) {
    building(3, 3, 1, BuildingStatus::FINISH, 4);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_TRUE(screen._employeeNode->isVisible());
    EXPECT_EQ(screen._employBtnText->getString(), "雇佣员工");
    EXPECT_EQ(screen._chooseCountText->getString(), "4/5");
    EXPECT_EQ(screen._availableCountText->getString(), "40");
    EXPECT_EQ(screen._myAvailableEmployeeNum, 40);
    EXPECT_EQ(values(*screen._employeeOutPutNode), (std::vector<std::string>{"4/5s"}));
    EXPECT_EQ(cells(*screen._employeeOutPutNode)[0]->_itemType, 101) << "the produced food";

    press(screen);
    // Four workers are there, so one more is asked for as the total 5.
    EXPECT_EQ(hires(), (std::vector<std::string>{"POS=3 NUM=5"}));
    EXPECT_EQ(world.clickSounds(), 1u);

    // A refused hire leaves the count; the next press asks for the same total again.
    deliver(hireReply(0, 5));
    EXPECT_EQ(world.toasts().size(), 1u);
    press(screen);
    // The refused reply carried 5 as well. Had the screen taken that number over, it would count
    // as full and this press would send nothing.
    EXPECT_EQ(hires(), (std::vector<std::string>{"POS=3 NUM=5", "POS=3 NUM=5"}));

    deliver(hireReply(1, 5));
    EXPECT_EQ(screen._chooseCountText->getString(), "5/5");
    EXPECT_EQ(values(*screen._employeeOutPutNode), (std::vector<std::string>{"5/5s"}));
    EXPECT_EQ(values(*screen._outPutNode)[1], "25/5s +4/5s") << "(10 + 5 x 3) and (14 + 15) - 25";
    // Without this the two earlier requests would still be listed and the check for an empty list
    // would fail.
    world.clearSent();
    press(screen);
    EXPECT_TRUE(hires().empty());
    EXPECT_EQ(world.toasts().back(), "员工已满");
}

TEST_F(StaffSections, HiringWorksDuringAnUpgradeCountdown) {
    startUpgrading(60);
    UpgradeBuildingLayer& screen = openUpgrade(3);
    ASSERT_TRUE(screen._diamondButton->isVisible());
    press(screen);
    // The farm in the countdown starts without workers, so the first total asked for is 1.
    EXPECT_EQ(hires(), (std::vector<std::string>{"POS=3 NUM=1"}));
}

TEST_F(StaffSections, SlotsShowTheStationedHeadsAndTheBonusCutsTheFractionOnlyOnTheLabel) {
    staffSkills();
    adviser(3001, 1002, 1);
    adviser(3002, 1002, 2);
    adviser(3003, 1003, 1);
    building(3, 3, 1, BuildingStatus::FINISH, 0, {3001});
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    // Four slot cells exist and the farm has two places: the free place shows the add sign and the
    // cells beyond the places are hidden.
    EXPECT_EQ(slots(screen), (std::vector<std::string>{"head_1002.png", "add", "hidden", "hidden"}));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(screen._allAddBtnTab[i]->getPositionX(), 120.0 * i);
    EXPECT_TRUE(screen._addPropertyText->isVisible());
    EXPECT_EQ(screen._addPropertyText->getString(), "+2%");
    EXPECT_EQ(screen._propertyText->getString(), TLocalizedString("prop_name_12"));

    // The station reply redraws the slots, the label and the output; a mill skill adds nothing.
    deliver({{"ActionId", K_SOCKET_EMPLOY_ADVISER}, {"ret", 1}, {"BM", {{"3", {3001, 3002}}}}});
    // The cut comes after the sum: 2.5 + 1.99 = 4.49 gives 4, while cutting each skill first would
    // give 2 + 1 = 3.
    EXPECT_EQ(screen._addPropertyText->getString(), "+4%");
    EXPECT_DOUBLE_EQ(screen.calcAdviserAdditionPercent(), 4.49);
    // The output uses the uncut percentage: 10 x 1.0449 = 10.449 now, and 14 x 1.0449 = 14.6286 at
    // the next level, a change of 4.1796.
    EXPECT_EQ(values(*screen._outPutNode)[1], "10.449/5s +4.1796/5s");
    deliver({{"ActionId", K_SOCKET_EMPLOY_ADVISER}, {"ret", 1}, {"BM", {{"3", {3003, 3001}}}}});
    // Adviser 3003 has the mill skill, so the 2.5 of adviser 3001 is left and is shown as 2.
    EXPECT_EQ(screen._addPropertyText->getString(), "+2%");

    // A refused reply shows no message and redraws the record as it stands.
    record(3)._adviserGuidTab = {};
    deliver({{"ActionId", K_SOCKET_EMPLOY_ADVISER}, {"ret", 0}});
    // The record was emptied by hand beforehand, so the two add signs prove that the refused reply
    // still led to a redraw.
    EXPECT_EQ(slots(screen), (std::vector<std::string>{"add", "add", "hidden", "hidden"}));
    EXPECT_FALSE(screen._propertyText->isVisible());
    EXPECT_FALSE(screen._addPropertyText->isVisible());
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(StaffSections, WithoutAPropertyRowTheBonusLineHidesButTheOutputCountsTheSkills) {
    staffSkills();
    // This table has rows 1 and 13 but no row 12, the one whose name the bonus line shows for the
    // farm. The label depends on that row, the calculation does not.
    files.packaged("C_prop.t1", "1 0 prop_name_1\n13 1 prop_name_13\n");
    adviser(3001, 1002, 1);
    adviser(4001, 2002, 1);  // no such adviser row: an empty slot
    building(3, 3, 1, BuildingStatus::FINISH, 0, {3001, 4001});
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    EXPECT_FALSE(screen._addPropertyText->isVisible());
    EXPECT_FALSE(screen._propertyText->isVisible());
    // Adviser 3001 alone; the one without a row adds nothing and does not disturb the sum.
    EXPECT_DOUBLE_EQ(screen.calcAdviserAdditionPercent(), 2.5);
    EXPECT_EQ(slots(screen), (std::vector<std::string>{"head_1002.png", "add", "hidden", "hidden"}));
}

TEST_F(StaffSections, ASlotPressPresentsTheChooserOverTheScreen) {
    building(3, 3, 1, BuildingStatus::FINISH);
    start();
    UpgradeBuildingLayer& screen = openUpgrade(3);
    // Here the point is given in the button's own space, so the button itself converts it, unlike
    // press(), which goes through the parent.
    const host::Vec2 at = screen._allAddBtnTab[1]->_infoBtn->convertToWorldSpace({75, 75});
    world.tapAt(at.x, at.y);
    ASSERT_NE(PopChooseAdviserLayer::getInstance(), nullptr);
    EXPECT_EQ(world.topLayer(), PopChooseAdviserLayer::getInstance());
    // The chooser is given the farm's number of places, not the number of slot cells.
    EXPECT_EQ(PopChooseAdviserLayer::getInstance()->_maxNum, 2);
    EXPECT_EQ(openScreen(), &screen) << "the screen stays open beneath";
    EXPECT_EQ(world.clickSounds(), 1u);
}

TEST_F(StaffSections, WithoutWorkersAndPlacesThePanelLoses450AndSits225Lower) {
    // The table is built with 0 adviser places, so the adviser section goes as well as the worker
    // section.
    files.packaged("C_build.t1", buildingTable(0));
    start();
    UpgradeBuildingLayer& screen = openUpgrade(1);  // the city hall hires no workers
    EXPECT_FALSE(screen._adviserNode->isVisible());
    checkShortened(screen, 570, 225);
}

TEST_F(StaffSections, WithoutWorkersThePanelLoses210AndTheAdvisersMoveIn) {
    start();
    UpgradeBuildingLayer& screen = openUpgrade(1);
    EXPECT_TRUE(screen._adviserNode->isVisible());
    // With the worker section gone, the adviser section shifts sideways into the room it leaves.
    EXPECT_EQ(screen._adviserNode->getPositionX(), 210);
    // A refill keeps the same panel.
    deliver({{"ActionId", K_SOCKET_EMPLOY_ADVISER}, {"ret", 0}});
    checkShortened(screen, 810, 105);
}

}  // namespace
