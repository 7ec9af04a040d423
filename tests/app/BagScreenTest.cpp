/*
 * Plays the bag screen inside a running main scene and checks the live nodes after taps, drags and
 * server messages. A test calls open(), which logs in with a snapshot and taps the bag button, and
 * then works through the single current BagLayer and BagItemDetailLayer. Nothing may use bag()
 * before open() has succeeded, as it dereferences that instance. A sale is played in two steps: a
 * tap sends the request, then sold() supplies the new count and the reply. The tests cover the
 * tabs, the counts, the item detail, selling and closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/UI/Adviser/AdviserComposeLayer.h"
#include "app/UI/BaseComponent/GridTable.h"
#include "app/UI/Layers/BagItemDetailLayer.h"
#include "app/UI/Layers/BagLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// The sample player with items of every bag type: resources 201 and 301, equipment 6101 and 6301,
// no element, properties 411, 412, 413, 5002 and 8001; also 9901 of bag type -1, the currencies
// and city resources of bag type 0, and 414 at a count of 0.
LoginSnapshotBuilder bagSnapshot() {
    // The first argument of item is the item's kind, the same number that sold() later passes on
    // with the new count, such as 4 for item 411 and 6 for item 6301.
    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
    snapshot.item(4, 9901, 5)
        .item(4, 412, 2)
        .item(4, 413, 1)
        .item(4, 414, 0)
        .item(5, 5002, 4)
        .item(6, 6301, 3);
    return snapshot;
}

class BagScreen : public testing_world::MainSceneFixture {
  protected:
    // The tables are replaced in the constructor, so they are in place before open() starts the
    // scene.
    BagScreen() {
        // The packaged items, equipment and properties hold every case the bag tells apart.
        for (const char* table : {"C_equip.t1", "C_prop.t1", "C_language.t1", "C_manager_compose.t1"})
            files.packaged(table, testing_world::packagedTableText(table));
        // The packaged text is kept whole and one row is added, whose last column gives item 9901
        // the bag type -1. The player owns five of it, so its absence from every tab is due to the
        // type and not to the count.
        files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1") +
                                        "9901 item_name_9901 item_desc_9901 item_0.png 4 1 0 0 0 -1\n");
    }
    void open(LoginSnapshotBuilder snapshot = bagSnapshot()) {
        start(std::move(snapshot));
        world.tap("_curtainBagButton");
        world.advance(0.5);  // past the enter animation
        ASSERT_NE(BagLayer::getInstance(), nullptr);
        // Drops whatever was sent during login and opening, so that a test can count its own
        // requests from zero.
        world.clearSent();
    }
    static BagLayer& bag() { return *BagLayer::getInstance(); }
    // Null while no detail is open, which the tests use to tell whether it has closed.
    static BagItemDetailLayer* detail() { return BagItemDetailLayer::getInstance(); }

    void chooseTab(int tab) { tapNode(*nodeAt(bag()._tabButton, tab)); }

    // The cells the list shows, row by row; hidden slots left out.
    static std::vector<ItemCell*> shownCells() {
        // Slots are numbered from 1. A last row that is only partly filled still has cells in its
        // other slots, so visibility decides: five items give four cells from the first row and
        // one from the second. Rows not in use by the table are not seen here.
        std::vector<ItemCell*> cells;
        for (host::TableViewCell* row : bag()._tableView->view().getCellsInUse())
            for (int slot = 1; slot <= BagLayer::Max_Count_In_line; ++slot)
                if (ItemCell* cell = GridTable<ItemCell>::cellOf(*row, slot); cell && cell->isVisible())
                    cells.push_back(cell);
        return cells;
    }
    static std::vector<int> shownItems() {
        std::vector<int> ids;
        for (ItemCell* cell : shownCells()) ids.push_back(cell->_itemId);
        return ids;
    }
    static ItemCell& cellOf(int itemId) {
        for (ItemCell* cell : shownCells())
            if (cell->_itemId == itemId) return *cell;
        // Throwing lets the helper return a reference and puts the id of the item in the failure.
        throw std::runtime_error("item " + std::to_string(itemId) + " is not shown");
    }
    void tapItem(int itemId) { tapNode(*cellOf(itemId)._infoBtn); }

    // The action id is taken out of the message itself, so the two cannot differ.
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    // The server's answer to a sale: the bag change setting the final count, then the reply.
    void sold(int kind, int itemId, double left) {
        // The change is pushed before the reply so that the new count is already known when the
        // reply is handled. The value in left is the final count, not a difference: selling one of
        // six needs 5.
        push(BagChangeBuilder(K_SOCKET_SELL_ITEM).consume(itemId, 1).finalCount(kind, itemId, left));
        deliver({{"ActionId", K_SOCKET_SELL_ITEM}, {"ret", 1}});
    }
};

TEST_F(BagScreen, EachTabListsItsBagTypeAndTheFirstListsThemAllInTheSameOrder) {
    open();
    EXPECT_EQ(bag().getParent(), &scene());
    EXPECT_EQ(bag()._currentTab, 1);
    struct Tab {
        int tab;
        std::vector<int> items;
        size_t rows;
    };
    // Tab 1 is open at the start and comes last here, so returning to it is a real change of tab.
    // Its nine items fill rows of 4, 4 and 1. They run by id across the types, which puts property
    // 5002 before equipment 6101 and property 8001 after it.
    const std::vector<Tab> tabs = {
        {2, {201, 301}, 1},
        {3, {6101, 6301}, 1},
        {4, {}, 0},
        {5, {411, 412, 413, 5002, 8001}, 2},  // five items: the second row shows one
        {1, {201, 301, 411, 412, 413, 5002, 6101, 6301, 8001}, 3},
    };
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tab);
        chooseTab(t.tab);
        EXPECT_EQ(bag()._currentTab, t.tab);
        EXPECT_EQ(shownItems(), t.items);
        EXPECT_EQ(bag()._tableView->view().getNumberOfCells(), static_cast<ptrdiff_t>(t.rows));
    }
    // The cells show the counts of the build, four to a row 164 apart, scaled to the row.
    EXPECT_EQ(cellOf(201)._countText->getString(), "x50");
    // Item 301 is second in its row, 411 third and 412 fourth, giving 164, 328 and 492. Item 413
    // is the fifth item and starts the next row at 0.
    EXPECT_EQ(cellOf(301).getPositionX(), 164);
    EXPECT_EQ(cellOf(411).getPositionX(), 328);
    EXPECT_EQ(cellOf(412).getPositionX(), 492);
    EXPECT_EQ(cellOf(413).getPositionX(), 0);
    // A row 656 wide leaves 164 for each of four cells, so a cell drawn 165 wide shrinks to about
    // 0.994.
    EXPECT_DOUBLE_EQ(cellOf(201)._scaleNode->getScale(), 656.0 / 4 / 165);
}

TEST_F(BagScreen, TheChosenTabStandsTallerInAStripCentredOnTheScreen) {
    open();
    chooseTab(3);
    // Four tabs of 128.8 and the chosen one of 160.8 make 676, and 37 on either side fills a width
    // of 750. The running x also proves that the tabs touch: tab 3 starts at 294.6 and tab 4 at
    // 455.4.
    double x = 37;
    for (int tab = 1; tab <= BagLayer::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        const bool chosen = tab == 3;
        host::Button& button = *nodeAt(bag()._tabButton, tab);
        EXPECT_NEAR(button.convertToWorldSpace({0, 0}).x, x, 1e-9);
        EXPECT_EQ(button.getContentSize(), chosen ? host::Size(160.8, 66) : host::Size(128.8, 55));
        EXPECT_EQ(button.getNormalImage(), chosen ? "ui_yeqian_0_0.png" : "ui_yeqian_0_1.png");
        const host::Text& label = *nodeAt(bag()._tabText, tab);
        EXPECT_EQ(label.getPosition(), host::Vec2(button.getContentSize().width / 2, chosen ? 52 : 44));
        x += button.getContentSize().width;
    }
    EXPECT_NEAR(x, 37 + 676, 1e-9);
}

TEST_F(BagScreen, CountsStayThoseOfTheLastBuildUntilASaleRebuildsTheLists) {
    open();
    // Production while the bag is open, and the tab shown chosen again: nothing is drawn anew.
    push(BagChangeBuilder(K_SOCKET_GET_SHOPITEM).finalCount(4, 201, 99));
    chooseTab(1);
    EXPECT_EQ(cellOf(201)._countText->getString(), "x50");
    // Going to a tab not shown before does not fetch fresh counts either, so the lists of all tabs
    // date from the same build.
    chooseTab(2);
    EXPECT_EQ(cellOf(201)._countText->getString(), "x50");

    chooseTab(1);
    tapItem(411);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->getParent(), &bag());
    tapNode(*detail()->_sellButton);
    // Only 411 is sold, yet 201 must change from x50 to x99 as well, because the rebuild takes up
    // every count that moved since the bag opened.
    sold(4, 411, 5);
    EXPECT_EQ(bag()._currentTab, 1);
    EXPECT_EQ(cellOf(201)._countText->getString(), "x99");
    EXPECT_EQ(cellOf(411)._countText->getString(), "x5");
}

TEST_F(BagScreen, ATapOpensTheDetailOnlyWhenTheListMovedNoMoreThanFifteenPoints) {
    // Enough items to scroll: every item of the packaged table that the bag lists.
    LoginSnapshotBuilder snapshot = bagSnapshot();
    // Raises 414 from 0 to 1, which brings it into the list. With the nine usual items this makes
    // 18, or five rows.
    snapshot.item(4, 414, 1).item(5, 5001, 1).item(8, 8002, 1);
    for (int id : {6102, 6201, 6202, 6302, 6401, 6402}) snapshot.item(6, id, 1);
    open(std::move(snapshot));
    ASSERT_GT(bag()._tableView->view().getNumberOfCells(), 4);

    const size_t clicks = world.clickSounds();
    host::Button& button = *cellOf(301)._infoBtn;
    host::Vec2 middle = button.convertToWorldSpace({75, 75});
    world.dragFrom(middle.x, middle.y, 0, 16);
    // The click sounds even though the drag was too long to open the detail, so the sound alone is
    // no sign of an accepted tap.
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(detail(), nullptr);

    // The first drag moved the list, so the button's place on the screen has to be worked out
    // again.
    middle = button.convertToWorldSpace({75, 75});
    world.dragFrom(middle.x, middle.y, 0, 15);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->_itemId, 301);
}

TEST_F(BagScreen, AFragmentOpensTheComposeScreenNeverTheDetail) {
    // The usual snapshot has nothing for tab 4, so the fragment is added here and is the only item
    // shown there.
    open(bagSnapshot().item(7, 7001, 12));
    chooseTab(4);
    ASSERT_EQ(shownItems(), std::vector<int>{7001});

    tapItem(7001);
    auto* compose = dynamic_cast<AdviserComposeLayer*>(world.topLayer());
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->_itemId, 7001);
    EXPECT_EQ(compose->_myCountText->getString(), "12");
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(compose));
    EXPECT_EQ(detail(), nullptr);
    // The bag keeps its counts whatever the compose screen does.
    EXPECT_EQ(BagLayer::getInstance(), &bag());
}

TEST_F(BagScreen, TheDetailShowsTheCountTheDescriptionAndOnlyWhatTheItemHas) {
    struct Case {
        int item;
        std::string count;
        std::string desc;
        bool sells;
        std::string price;
        std::string usageTitle;  // "" for no property line
        std::string usageValue;
    };
    // The four cases cover an item with a price and a property, one with a price only, and two
    // with neither. The count 20.5 must keep its fraction on screen.
    const std::vector<Case> cases = {
        {6101, "1", "座驾：提升商铺产量", true, "1000", "商铺产量:", "300"},
        {411, "6", "提升顾问等级", true, "50", "", ""},
        {8001, "2", "在人才市场招募顾问", false, "", "", ""},
        {102, "20.5", "工厂运转的动力", false, "", "", ""},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Items the bag does not list still get a whole detail.
        auto shown = BagItemDetailLayer::create();
        bag().addChild(shown);
        // The id has to be set before setupUI, which builds the nodes for that item.
        shown->_itemId = c.item;
        shown->setupUI();
        world.advance(0.5);
        EXPECT_EQ(shown->_itemSprite->getSpriteFrameName(), "item_" + std::to_string(c.item) + ".png");
        EXPECT_EQ(shown->_countValueText->getString(), c.count);
        EXPECT_EQ(shown->_descText->getString(), c.desc);
        // A part the item lacks must not exist at all, rather than be hidden or blank, so it is
        // looked up by name. The price and usage texts are read only where they are expected,
        // since there may be no node behind them.
        EXPECT_EQ(world.find("_sellButton") != nullptr, c.sells);
        if (c.sells) EXPECT_EQ(shown->_priceText->getString(), c.price);
        EXPECT_EQ(world.find("_usageTitleText") != nullptr, !c.usageTitle.empty());
        EXPECT_EQ(world.find("_usageValueText") != nullptr, !c.usageTitle.empty());
        if (!c.usageTitle.empty()) {
            EXPECT_EQ(shown->_usageTitleText->getString(), c.usageTitle);
            EXPECT_EQ(shown->_usageValueText->getString(), c.usageValue);
        }
        // Ends this detail so that the next case starts without a current one.
        shown->destroy7();
        EXPECT_EQ(detail(), nullptr);
    }
}

TEST_F(BagScreen, SellingSendsOneUnitAndWaitsForTheReply) {
    open();
    tapItem(6301);
    ASSERT_NE(detail(), nullptr);
    // The reference outlives the first sale because a detail with units left stays open and is
    // updated in place.
    host::Button& sell = *detail()->_sellButton;
    const size_t clicks = world.clickSounds();
    tapNode(sell);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"IID=6301", "NUM=1", "ActionId=1020"}));
    EXPECT_FALSE(sell.isEnabled());
    tapNode(sell);  // before the reply: the button is off
    EXPECT_EQ(world.sent().size(), 1u);
    EXPECT_NE(detail(), nullptr);

    // Of three units two are left. The open detail and the cell behind it must both show the new
    // count, and the successful reply turns the button on again.
    sold(6, 6301, 2);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->_countValueText->getString(), "2");
    EXPECT_TRUE(sell.isEnabled());
    EXPECT_EQ(cellOf(6301)._countText->getString(), "x2");

    // A refusal shows nothing and keeps the button off until the detail is opened again.
    tapNode(sell);
    // No bag change goes with a refusal, so both counts stay at 2.
    deliver({{"ActionId", K_SOCKET_SELL_ITEM}, {"ret", 0}});
    EXPECT_TRUE(world.toasts().empty());
    EXPECT_FALSE(sell.isEnabled());
    EXPECT_EQ(detail()->_countValueText->getString(), "2");
    EXPECT_EQ(cellOf(6301)._countText->getString(), "x2");
}

TEST_F(BagScreen, SellingTheLastUnitClosesTheDetailAndTheItemLeavesTheList) {
    open();
    chooseTab(3);
    tapItem(6101);
    tapNode(*detail()->_sellButton);
    // The player had a single 6101, so the count falls to 0. The detail has nothing left to show,
    // and the rebuild must drop the item from tab 3 and from the full list while keeping the
    // chosen tab.
    sold(6, 6101, 0);
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(bag()._currentTab, 3);
    EXPECT_EQ(shownItems(), std::vector<int>{6301});
    chooseTab(1);
    EXPECT_EQ(shownItems(), (std::vector<int>{201, 301, 411, 412, 413, 5002, 6301, 8001}));
}

TEST_F(BagScreen, TheDetailClosesByItsButtonOrAnOutsideTapAndTheBagByItsButton) {
    open();
    tapItem(201);
    ASSERT_NE(detail(), nullptr);
    world.tapAt(375, 1250);  // above the detail's panel
    EXPECT_EQ(detail(), nullptr);

    tapItem(201);
    world.tapAt(375, 667);  // on the panel
    ASSERT_NE(detail(), nullptr);
    size_t clicks = world.clickSounds();
    tapNode(*detail()->_closeButton);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(detail(), nullptr);

    // The help does nothing; the bag closes by its button only.
    const size_t children = bag().getChildrenCount();
    tapNode(*bag()._helpButton);
    // The tap lands where the main scene has its own tabs. The bag staying open and no request
    // going out show that it did not act on them.
    world.tapAt(375, 60);  // outside the panel, over the main scene's tabs
    ASSERT_NE(BagLayer::getInstance(), nullptr);
    EXPECT_EQ(bag().getChildrenCount(), children);
    EXPECT_TRUE(world.sent().empty());
    clicks = world.clickSounds();
    tapNode(*bag()._closeButton);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(BagLayer::getInstance(), nullptr);
    // The instance being null does not prove that the nodes are gone, so the background is
    // searched for in the scene too.
    EXPECT_EQ(world.find("_bgSprite7"), nullptr);

    // A sale reply after the bag closed reaches nothing of it.
    deliver({{"ActionId", K_SOCKET_SELL_ITEM}, {"ret", 1}});
}

}  // namespace
