/*
 * Opens the adviser chooser of a building, taps cards, slots and buttons, and checks the chosen
 * guids, the shown sprites and the station request sent to the server. Each test first sets up its
 * advisers and buildings, then calls start, then opens the chooser through the upgrade screen; the
 * last test presents the chooser directly. The choice lives in the chooser until the confirm or
 * remove-all button sends it as one list. Helpers find cards by guid and turn local points into
 * world taps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/Data/AdviserManager.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/Adviser/PopChooseAdviserLayer.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"

namespace {

using namespace harbor;
using testing_world::GroundScreenFixture;

// The chooser of the farm on ground 3 (farming, two places), opened from its upgrade screen.
class StationChooser : public GroundScreenFixture {
  protected:
    // The skills are set up in the constructor, so they are in place before a test adds its
    // advisers and starts the game.
    StationChooser() { staffSkills(); }

    // An upgrade screen that is already open is used again, in which case groundIdx has no effect;
    // this lets a test open the chooser twice. Failures throw, since a function that returns a
    // reference cannot use the ASSERT macros. The half-second waits let each screen settle before
    // it is touched. The sent list is cleared last, so stations() holds just what the chooser
    // itself sends.
    PopChooseAdviserLayer& openChooser(int groundIdx = 3) {
        auto* screen = dynamic_cast<UpgradeBuildingLayer*>(UpgradeBuildingUI::getInstance());
        if (!screen) screen = dynamic_cast<UpgradeBuildingLayer*>(open(groundIdx));
        if (!screen) throw std::logic_error("no upgrade screen");
        world.advance(0.5);
        tapAt(*screen->_allAddBtnTab[0]->_infoBtn, {75, 75});
        PopChooseAdviserLayer* chooser = PopChooseAdviserLayer::getInstance();
        if (!chooser) throw std::logic_error("no chooser");
        world.advance(0.5);
        world.clearSent();
        return *chooser;
    }
    // The point is in the node's own coordinates, so a tap still lands after the node has been
    // scrolled or scaled.
    void tapAt(const host::Node& node, host::Vec2 local) {
        const host::Vec2 at = node.convertToWorldSpace(local);
        world.tapAt(at.x, at.y);
    }
    // A button's position is given in its parent's coordinates, so the parent does the conversion.
    void tapButton(const host::Node& button) {
        const host::Vec2 at = button.getParent()->convertToWorldSpace(button.getPosition());
        world.tapAt(at.x, at.y);
    }
    // The shown card of that guid.
    static AdviserCell* card(const PopChooseAdviserLayer& chooser, int guid) {
        // Searches the whole tree under the table, since cards sit deeper than its direct
        // children. Hidden cards are skipped, and null means that no visible card has this guid.
        AdviserCell* found = nullptr;
        std::function<void(const host::Node&)> walk = [&](const host::Node& node) {
            for (const auto& child : node.getChildren()) {
                auto* cell = dynamic_cast<AdviserCell*>(child.get());
                if (cell && cell->isVisible() && cell->_adviserGuid == guid) found = cell;
                walk(*child);
            }
        };
        walk(*chooser._tableViewNode);
        return found;
    }
    void tapCard(const PopChooseAdviserLayer& chooser, int guid) {
        AdviserCell* shown = card(chooser, guid);
        // ASSERT leaves this helper and not the calling test, which goes on with the failure
        // recorded.
        ASSERT_NE(shown, nullptr) << guid;
        tapAt(*shown->_infoBtn, {110, 170});
    }
    // Describes each slot by what is drawn: "add" for an empty one, otherwise the frame name of
    // the adviser's head.
    static std::vector<std::string> slots(const PopChooseAdviserLayer& chooser) {
        std::vector<std::string> out;
        for (CellEquipment* slot : chooser._allAddBtnTab)
            out.push_back(slot->_addSpr->isVisible() ? "add" : slot->_iconSpr->getSpriteFrameName());
        return out;
    }
    std::vector<std::vector<std::string>> stations() { return sentOf(K_SOCKET_EMPLOY_ADVISER); }
};

TEST_F(StationChooser, OwnedAdvisersSortByBonusStarAndGuidDescendingAndTheStateKeepsTheOrder) {
    adviser(99, 1001, 1);     // bonus 1
    adviser(500, 1003, 1);    // the mill's skill: bonus 0, star 2
    adviser(120, 1001, 1);    // bonus 1
    adviser(3002, 1002, 2);   // bonus 1.99
    adviser(150, 1001, 1);    // bonus 1
    adviser(3001, 1002, 1);   // bonus 2.5
    adviser(7, 1001, 1);      // stationed in the mill, listed all the same
    building(4, 4, 1, BuildingStatus::FINISH, 0, {7});
    building(3, 3, 1, BuildingStatus::FINISH, 0, {150});
    start();
    PopChooseAdviserLayer& chooser = openChooser();
    // Bonus decides first, which puts guid 500 last in spite of its two stars. The four advisers
    // with bonus 1 then fall back to the higher guid: 150, 120, 99, 7. They were added in mixed
    // order, so the result cannot come from the order of arrival.
    EXPECT_EQ(AdviserManager::getInstance()->getMyAdviserGuidTab(),
              (std::vector<int>{3001, 3002, 150, 120, 99, 7, 500}));
    EXPECT_EQ(chooser._maxNum, 2);
    ASSERT_EQ(chooser._allAddBtnTab.size(), 2u);
    // Tags count from 1 while the slot vector counts from 0. Slots are 160 apart, so they lie at 0
    // and 160.
    for (int i = 1; i <= 2; ++i) {
        CellEquipment& slot = *chooser._allAddBtnTab[i - 1];
        EXPECT_EQ(slot.getPositionX(), 160.0 * (i - 1));
        EXPECT_EQ(slot._scaleNode->getScale(), 0.8);
        EXPECT_EQ(slot._infoBtn->getTag(), i);
        EXPECT_TRUE(slot._infoBtn->isSwallowTouches());
    }
    // Adviser 150 is already stationed here, so it takes the first slot and its card is marked as
    // soon as the chooser opens.
    EXPECT_EQ(slots(chooser), (std::vector<std::string>{"head_1001.png", "add"}));

    AdviserCell* first = card(chooser, 3001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), (host::Vec2{0, 30}));
    EXPECT_FALSE(first->_chooseSpr->isVisible());
    EXPECT_TRUE(card(chooser, 150)->_chooseSpr->isVisible());
    // Third in the sorted order, 150 stands third in the first row, on the same height as 3001.
    EXPECT_EQ(card(chooser, 150)->getPosition(), (host::Vec2{440, 30}));

    // The mill's adviser can be chosen; confirm sends the whole list and closes at once.
    tapCard(chooser, 3001);
    EXPECT_TRUE(card(chooser, 3001)->_chooseSpr->isVisible());
    EXPECT_EQ(slots(chooser), (std::vector<std::string>{"head_1001.png", "head_1002.png"}));
    tapButton(*chooser._sureBtn);
    // The list holds the earlier station 150 as well as the new 3001, in slot order; sending 3001
    // by itself would not describe the full staff.
    EXPECT_EQ(stations(), (std::vector<std::vector<std::string>>{
                              {"POS=3", "UNIID=\"[150,3001]\"", "ActionId=1023"}}));
    EXPECT_EQ(PopChooseAdviserLayer::getInstance(), nullptr);
    EXPECT_NE(UpgradeBuildingUI::getInstance(), nullptr);
}

TEST_F(StationChooser, AFullChooserRefusesOthersButStillUnchoosesAndASlotDropsItsChoice) {
    // All seven share one skill and star, so they are sorted by guid from high to low, which gives
    // the rows noted below.
    for (int guid : {101, 102, 103, 104, 105, 106, 107}) adviser(guid, 1001, 1);
    building(3, 3, 1, BuildingStatus::FINISH, 0, {105, 107});
    start();
    PopChooseAdviserLayer& chooser = openChooser();
    // 107 106 105 / 104 103 102 / 101
    tapCard(chooser, 106);
    // Both places are taken by 105 and 107, so 106 is refused with the toast for "full" and the
    // choice stays as it was.
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"已满"}));
    EXPECT_FALSE(card(chooser, 106)->_chooseSpr->isVisible());
    EXPECT_EQ(chooser._chooseGuidTab, (std::vector<int64_t>{105, 107}));

    // Tapping a chosen card removes it even when the chooser is full. That frees a place, and 106
    // is then added at the end of the list.
    tapCard(chooser, 107);
    EXPECT_FALSE(card(chooser, 107)->_chooseSpr->isVisible());
    EXPECT_EQ(chooser._chooseGuidTab, (std::vector<int64_t>{105}));
    tapCard(chooser, 106);
    EXPECT_EQ(chooser._chooseGuidTab, (std::vector<int64_t>{105, 106}));

    // Scrolled down a little, the first slot drops 105: 106 moves up, the list stays where it is.
    chooser._tableView->setContentOffset({0, chooser._tableView->getContentOffset().y + 100});
    // The offset is read back from the view after it is set, so the later comparison uses the
    // position the view really took.
    const host::Vec2 offset = chooser._tableView->getContentOffset();
    tapAt(*chooser._allAddBtnTab[0]->_infoBtn, {75, 75});
    EXPECT_EQ(chooser._chooseGuidTab, (std::vector<int64_t>{106}));
    EXPECT_EQ(slots(chooser), (std::vector<std::string>{"head_1001.png", "add"}));
    EXPECT_EQ(chooser._tableView->getContentOffset(), offset);
    // The card loses its mark although the list was not scrolled back to its start.
    EXPECT_FALSE(card(chooser, 105)->_chooseSpr->isVisible());
    // An empty slot only clicks.
    const size_t clicks = world.clickSounds();
    tapAt(*chooser._allAddBtnTab[1]->_infoBtn, {75, 75});
    EXPECT_EQ(chooser._chooseGuidTab, (std::vector<int64_t>{106}));
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_NE(PopChooseAdviserLayer::getInstance(), nullptr) << "the slot's touch stays in the chooser";
}

TEST_F(StationChooser, RemoveAllSendsAnEmptyListAndCloseSendsNothing) {
    adviser(101, 1001, 1);
    building(3, 3, 1, BuildingStatus::FINISH);
    start();
    PopChooseAdviserLayer& first = openChooser();
    // Closing leaves the upgrade screen open, and the second openChooser call below goes on from
    // there.
    tapButton(*first._closeButton);
    EXPECT_EQ(PopChooseAdviserLayer::getInstance(), nullptr);
    EXPECT_TRUE(stations().empty());

    PopChooseAdviserLayer& second = openChooser();
    tapButton(*second._removeAllBtn);
    // An empty list is sent even though nobody was stationed, so the button does not first check
    // whether there is anything to remove.
    EXPECT_EQ(stations(), (std::vector<std::vector<std::string>>{{"POS=3", "UNIID=\"[]\"", "ActionId=1023"}}));
    EXPECT_EQ(PopChooseAdviserLayer::getInstance(), nullptr);
}

TEST_F(StationChooser, WithoutPlacesThereIsNoSlotAndEveryChoiceIsFull) {
    // The building table has to be packaged before start, so that the game loads it with zero
    // places.
    files.packaged("C_build.t1", buildingTable(0));
    adviser(101, 1001, 1);
    start();
    // The hall's screen shows no slot to open it from.
    auto made = PopChooseAdviserLayer::create();
    // The building must be set before the chooser is presented, as the upgrade screen that would
    // otherwise open it is not involved here.
    made->setBuildingData(record(1));
    host::UIManager::getInstance()->presentLayer(made, true);
    world.advance(0.5);
    PopChooseAdviserLayer& chooser = *made;
    EXPECT_TRUE(chooser._allAddBtnTab.empty());
    EXPECT_TRUE(chooser._addBtnPosNode->getChildren().empty());
    // With zero places the chooser is full from the beginning, so even the first choice gets the
    // "full" toast. The card itself is still listed and can be tapped.
    tapCard(chooser, 101);
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"已满"}));
}

}  // namespace
