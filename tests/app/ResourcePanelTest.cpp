/*
 * Opens the resource panel over an empty scene, with an item table written by the tests, and
 * compares its rows with that table and with the bag. Amounts and production are set in the bag,
 * and a refresh or the building clock carries them to the rows in view. The list has cells only
 * for what fits its window and reuses them while scrolling, so rows are looked up by index each
 * time. One panel can be open at a time, and it fixes its set of items when it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Data/GameItemManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ResourceDetailCell.h"
#include "app/UI/Layers/ResourceDetailLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::ResourceDetailCell;
using harbor::ResourceDetailLayer;
using testing_world::assertionMessageOf;

// Twelve city resources of period 1, more than the list shows at once, one of period 2 and a
// currency of no period.
const std::vector<int> kPeriodOneItems = {100, 101, 102, 201, 301, 401, 411, 412, 413, 414, 450, 601};

// The third number after the picture is the period: 1 for the listed items, 2 for 5001 and 0 for
// the coin, which no period's list shows.
std::string itemTable() {
    std::string text = "2 coin d item_2.png 2 3 0 0 0 1\n";
    for (int id : kPeriodOneItems) {
        const std::string n = std::to_string(id);
        text += n + " item_name_" + n + " d item_" + n + ".png 3 1 1 0 0 0\n";
    }
    return text + "5001 item_name_5001 d item_5001.png 3 1 2 0 0 0\n";
}

class ResourcePanel : public ::testing::Test {
  protected:
    ResourcePanel() {
        // The table has to be there before the client starts, and the period before open(),
        // because the panel picks its items as it opens.
        files.packaged("C_item.t1", itemTable());
        world.startClient();
        harbor::UserData::getInstance()->_period = 1;
        scene = world.runEmptyScene();
    }

    ResourceDetailLayer* open() {
        auto panel = harbor::ScreenRegistry::create("ResourceDetailLayer");  // as the resource button does
        scene->addChild(panel);
        // The registry creates by name, so the typed panel is fetched through its own accessor;
        // this also shows that creating it registered the instance.
        return ResourceDetailLayer::getInstance();
    }
    static harbor::GameItemManager& bag() { return *harbor::GameItemManager::getInstance(); }
    static host::TableView& list() { return *ResourceDetailLayer::getInstance()->_tableView; }
    // The row at a list index while the list shows it, else nullptr.
    static ResourceDetailCell* row(ptrdiff_t idx) {
        host::TableViewCell* cell = list().cellAtIndex(idx);
        // The row is a named child inside the reusable cell, not the cell itself.
        return cell ? dynamic_cast<ResourceDetailCell*>(cell->getChildByName("cell_node")) : nullptr;
    }
    // value() and speed() do not check for nullptr, so the index must be in view.
    static std::string value(ptrdiff_t idx) { return row(idx)->_valueText->getString(); }
    static std::string speed(ptrdiff_t idx) { return row(idx)->_speedText->getString(); }
    // Every row in view shows its own item and its stripe by index.
    static void expectRowsMatchTheirIndex() {
        // Goes by the cells in use, so it holds at any scroll position. The index of the cell
        // leads to the expected id: index 3 must show 201.
        for (host::TableViewCell* cell : list().getCellsInUse()) {
            auto idx = cell->getIdx();
            SCOPED_TRACE(idx);
            ResourceDetailCell* r = row(idx);
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_NE(r, nullptr);
            const int id = kPeriodOneItems.at(idx);
            EXPECT_EQ(r->_itemType, id);
            EXPECT_EQ(r->_idx8, idx);
            EXPECT_EQ(r->_iconSprite->getSpriteFrameName(), "item_" + std::to_string(id) + ".png");
            EXPECT_EQ(r->_nameText->getString(), harbor::TLocalizedString("item_name_" + std::to_string(id)));
            // The stripe lies behind the even rows: 0, 2, 4 and so on.
            EXPECT_EQ(r->_bgSprite->isVisible(), idx % 2 == 0);
            EXPECT_FALSE(r->_allText->isVisible());
        }
    }

    // Declared first because files is built from it; members are destroyed in reverse order, so it
    // also outlives files and scene.
    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
    std::shared_ptr<host::Node> scene;
};

TEST_F(ResourcePanel, RowsShowThePeriodsItemsWithExactAmountsAndProductionPerSecond) {
    bag().setItem(101, 1234.6);
    bag().setProduce(101, 7);
    bag().setItem(201, 25000);
    bag().setProduce(201, 60000);
    bag().setItem(102, 3);

    ResourceDetailLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_bgSpr->getTextureFile(), "ui_bg_1_1.jpg");
    EXPECT_EQ(list().getPosition(), host::Vec2(44, 380));
    EXPECT_EQ(list().getViewSize(), host::Size(662, 640));
    EXPECT_EQ(list().getNumberOfCells(), 12) << "the period-2 item and the currency are not listed";
    // 640 / 70 is about 9.1, so the tenth row is only partly in view but still needs a cell.
    EXPECT_EQ(list().getCellsInUse().size(), 10u) << "ten rows of 70 reach into 640 points";
    expectRowsMatchTheirIndex();

    struct Case {
        ptrdiff_t idx;
        const char* value;
        const char* speed;
    };
    // Production is set per 5 seconds and shown per second: 7 / 5 = 1.4, and 60000 / 5 = 12000,
    // shortened to 12K. Amounts are written out in full, so 25000 stays as it is.
    for (const Case& c :
         {Case{0, "0", "+0/s"}, {1, "1234.6", "+1.4/s"}, {2, "3", "+0/s"}, {3, "25000", "+12K/s"}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(value(c.idx), c.value);
        EXPECT_EQ(speed(c.idx), c.speed);
    }
}

TEST_F(ResourcePanel, RowsInViewFollowTheBagOnEveryRefresh) {
    harbor::gIsEnterGame = true;
    bag().setProduce(101, 7);
    open();
    EXPECT_EQ(value(1), "0");

    // One frame of a whole second: 7 / 5 = 1.4 is added each time, giving 2.8 after the second.
    world.frames(1, 1.0);  // the building clock produces a fifth of the 5-second amount
    EXPECT_EQ(value(1), "1.4");
    world.frames(1, 1.0);
    EXPECT_EQ(value(1), "2.8");

    // Even eight digits are not shortened in the amount, and 5 per 5 seconds reads as 1.
    bag().setItem(100, 12345678);
    bag().setProduce(100, 5);
    harbor::refreshItemUI();
    EXPECT_EQ(value(0), "12345678");
    EXPECT_EQ(speed(0), "+1/s");
}

TEST_F(ResourcePanel, ScrolledRowsAreRecycledAndFilledWithTheirOwnItem) {
    open();
    // A copy taken before scrolling, so the cells can be compared by address afterwards.
    const std::vector<host::TableViewCell*> first = list().getCellsInUse();

    world.dragFrom(375, 500, 0, 300);  // the finger pushes the list up: the last rows come in
    // Gives the list time to come to rest, so the rows in view no longer change.
    world.advance(2);
    EXPECT_EQ(row(0), nullptr);
    ASSERT_NE(row(11), nullptr);
    expectRowsMatchTheirIndex();
    // Each row now in view must sit in one of the cells from before the drag; a cell created while
    // scrolling would fail here.
    for (host::TableViewCell* cell : list().getCellsInUse())
        EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end())
            << "row " << cell->getIdx() << " is new";

    bag().setItem(100, 42);  // refreshed while out of view ...
    harbor::refreshItemUI();
    world.dragFrom(375, 700, 0, -300);
    world.advance(2);
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(value(0), "42");  // ... and filled when it comes back
    expectRowsMatchTheirIndex();
}

TEST_F(ResourcePanel, TheCloseButtonClosesItAndOnlyAnOpenPanelCanBeClosed) {
    EXPECT_EQ(ResourceDetailLayer::getInstance(), nullptr);
    ResourceDetailLayer* panel = open();
    // A second create() while one is open is refused by an assertion, whose text the helper
    // returns.
    EXPECT_EQ(assertionMessageOf([] { ResourceDetailLayer::create(); }),
              "assert:ResourceDetailLayer: the panel is already open");

    world.tap("_closeButton");
    EXPECT_EQ(ResourceDetailLayer::getInstance(), nullptr);
    EXPECT_EQ(world.find("_closeButton"), nullptr);
    ASSERT_FALSE(host::UIManager::getInstance()->sounds().empty());
    EXPECT_EQ(host::UIManager::getInstance()->sounds().back().path, "sound/Punch_Flesh_02.mp3");
    harbor::refreshItemUI();  // nothing left to redraw

    EXPECT_EQ(assertionMessageOf([] { ResourceDetailLayer::destroyInstance(); }),
              "assert:ResourceDetailLayer: no panel is open");
    panel = open();
    ASSERT_NE(panel, nullptr) << "it opens again after closing";
    // Closing by the method has the same effect on the instance as the button: getInstance() is
    // null again.
    panel->destroy7();
    EXPECT_EQ(ResourceDetailLayer::getInstance(), nullptr);
    EXPECT_EQ(assertionMessageOf([panel] { panel->destroy7(); }),
              "assert:ResourceDetailLayer: no panel is open");
}

TEST_F(ResourcePanel, TheListKeepsThePeriodItOpenedIn) {
    open();
    harbor::UserData::getInstance()->_period = 2;
    // A refresh updates the rows but does not choose the items again, so the twelve of period 1
    // remain.
    harbor::refreshItemUI();
    EXPECT_EQ(list().getNumberOfCells(), 12);

    ResourceDetailLayer::getInstance()->destroy7();
    open();
    // Reopening reads the period anew; 5001 is the only item of period 2.
    ASSERT_EQ(list().getNumberOfCells(), 1);
    EXPECT_EQ(row(0)->_itemType, 5001);

    ResourceDetailLayer::getInstance()->destroy7();
    harbor::UserData::getInstance()->_period = 3;  // a period without items: an empty list
    open();
    EXPECT_EQ(list().getNumberOfCells(), 0);
}

}  // namespace
