/*
 * Drives the equipment screens by taps: from the ADVISER tab to the bag, from a piece to its
 * detail, and on to compose, sell, change or take off. startWith() fills the login snapshot and
 * starts the client, so it comes before the open helpers. Server results arrive in two steps: a
 * bag change alters the records, and the reply with ret 1 makes the bag list redraw; other codes
 * leave the list alone. The second fixture adds the count pickers of the compose and sell screens,
 * whose limits come from the pieces held.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/GiftComposeLayer.h"
#include "app/UI/Layers/GiftDetailLayer.h"
#include "app/UI/Layers/GiftLayer.h"
#include "app/UI/Layers/GiftListCell.h"
#include "app/UI/Layers/GiftSellLayer.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// The packaged equipment: 6101 (quality 2, sells for 1000 of item 2, composes into 6102 for 5 of
// item 414, +3% of property 15), 6102 (quality 4, no compose), 6201 and 6202 of slot type 2,
// 6301/6302 of type 3, 6401/6402 of type 4 (property 1, a plain number).
class EquipmentBag : public testing_world::MainSceneFixture {
  protected:
    // Puts exactly these pieces into bag 6 and starts the client. With an empty adviser list the
    // sample's own advisers stay; counts of 0 are written as entries too.
    void startWith(const std::map<int, double>& equipment, std::vector<Json> advisers = {}) {
        // Empties the sample's equipment first, or any pieces in it would join the lists that the
        // tests compare in full.
        snapshot.userdata()["GIM"]["GI"]["6"] = Json::object();
        for (const auto& [item, count] : equipment) snapshot.item(6, item, count);
        if (!advisers.empty()) snapshot.userdata()["MMM"]["MM"] = advisers;
        start(snapshot);
    }
    // The ADVISER tab, then its gift button.
    GiftLayer& openBag() {
        tapTab(BottomMenuIdx::ADVISER);
        tapNode(*AdviserLayer::getInstance()->_giftButton);
        auto* bag = dynamic_cast<GiftLayer*>(world.topLayer());
        // Throws because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        if (!bag) throw std::logic_error("no equipment bag");
        return *bag;
    }
    // Collects every place of the rows in use, hidden ones included; the places of a row carry the
    // tags 1 to Max_Count_In_line.
    static std::vector<GiftListCell*> cells(const GiftLayer& bag) {
        std::vector<GiftListCell*> out;
        for (host::TableViewCell* row : bag._tableView->getCellsInUse())
            for (int i = 1; i <= GiftLayer::Max_Count_In_line; ++i)
                out.push_back(dynamic_cast<GiftListCell*>(row->getChildByTag(i)));
        return out;
    }
    static std::vector<int> shownItems(const GiftLayer& bag) {
        std::vector<int> out;
        for (GiftListCell* cell : cells(bag))
            if (cell->isVisible()) out.push_back(cell->_itemId);
        return out;
    }
    static GiftListCell& cellOf(const GiftLayer& bag, int itemId) {
        for (GiftListCell* cell : cells(bag))
            if (cell->isVisible() && cell->_itemId == itemId) return *cell;
        throw std::logic_error("no bag cell of " + std::to_string(itemId));
    }
    static GiftDetailLayer* detail() { return GiftDetailLayer::getInstance(); }
    // Goes through openBag() again on each call, so the tests dismiss the detail and the bag
    // before they open another piece.
    GiftDetailLayer& openDetail(int itemId) {
        tapNode(*cellOf(openBag(), itemId)._infoBtn);
        if (!detail()) throw std::logic_error("no equipment detail");
        return *detail();
    }
    // Gives one x position per star, so a single comparison covers both the number of stars and
    // their spacing.
    static std::vector<double> starsAt(const GiftDetailLayer& shown) {
        std::vector<double> out;
        for (const auto& star : shown._starPosNode->getChildren()) out.push_back(star->getPositionX());
        return out;
    }
    void reply(int actionId, int ret) {
        world.deliver(Json{{"ActionId", actionId}, {"ret", ret}}.dump(), actionId);
    }

    // The packaged table with its row for `id` replaced, after the earlier replacements.
    void replaceRow(const std::string& file, int id, const std::string& row) {
        // The edited text is kept per file, so replacing 6201 after 6101 in C_equip.t1 keeps both.
        // The packaged text is read on the first call for a file.
        auto [entry, fresh] = tables_.try_emplace(file);
        // The added line break lets the first row be found like the others; it is cut off again
        // when the text is handed over.
        if (fresh) entry->second = "\n" + testing_world::packagedTableText(file);
        std::string& text = entry->second;
        // The line break before and the space after the id make the match a whole id at the start
        // of a row, so 610 does not hit 6101. The table must already hold that row.
        const size_t at = text.find("\n" + std::to_string(id) + " ") + 1;
        // The row's own line break stays. If a last row has none, find() gives npos and replace()
        // stops at the end of the text.
        text.replace(at, text.find('\n', at) - at, row);
        files.packaged(file, text.substr(1));
    }

    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();

  private:
    std::map<std::string, std::string> tables_;
};

TEST_F(EquipmentBag, PiecesWithACountOfZeroMakeNoRow) {
    startWith({{6101, 0}});
    GiftLayer& empty = openBag();
    EXPECT_EQ(empty._tableView->getNumberOfCells(), 0);
    EXPECT_TRUE(empty._closeButton->isVisible());
    EXPECT_EQ(empty._bgSprite2->getTextureFile(), "ui_bg_1_1.jpg");
    EXPECT_FALSE(host::UIManager::getInstance()->getPresentedFlag(&empty));
    tapNode(*empty._closeButton);
    EXPECT_EQ(dynamic_cast<GiftLayer*>(world.topLayer()), nullptr);
}

TEST_F(EquipmentBag, FivePiecesMakeTwoRows) {
    // 6202 has a count of 0 and drops out. The other five fill one row of four and start a second,
    // so 8 places exist and three of them are hidden.
    startWith({{6402, 1}, {6101, 3}, {6301, 1}, {6201, 2}, {6102, 1}, {6202, 0}});
    GiftLayer& bag = openBag();
    EXPECT_EQ(bag._tableView->getNumberOfCells(), 2);
    EXPECT_EQ(shownItems(bag), (std::vector<int>{6101, 6102, 6201, 6301, 6402}));
    EXPECT_EQ(cells(bag).size(), 8u);
    GiftListCell& three = cellOf(bag, 6101);
    EXPECT_EQ(three._cellEquipment->_countText->getString(), "x3");
    EXPECT_TRUE(three._cellEquipment->_countText->isVisible());
    EXPECT_EQ(three._nameText->getString(), TLocalizedString("item_name_6101"));
    EXPECT_EQ(three._nameText->getTextColor(), (host::Color4B{210, 246, 235, 255}));
    EXPECT_EQ(three._nameText->getOutlineSize(), 3);
    EXPECT_EQ(three.getPositionX(), 0);
    // Places stand 182 apart: 6102 is second at 182 and 6301 fourth at 3 * 182 = 546.
    EXPECT_EQ(cellOf(bag, 6102).getPositionX(), 182);
    EXPECT_EQ(cellOf(bag, 6301).getPositionX(), 546);
}

TEST_F(EquipmentBag, ATapOpensTheDetailButADragOfMoreThanTenPointsDoesNot) {
    startWith({{6101, 2}});
    GiftLayer& bag = openBag();
    GiftListCell& cell = cellOf(bag, 6101);
    const host::Vec2 middle = cell._infoBtn->convertToWorldSpace({91, 115});
    const size_t clicks = world.clickSounds();
    world.dragFrom(middle.x, middle.y, 11, 0);
    world.dragFrom(middle.x, middle.y, 0, -11);
    EXPECT_EQ(detail(), nullptr);
    EXPECT_GE(world.clickSounds(), clicks + 2);
    // Ten along both axes is about 14 in a straight line and still counts as a tap, so each axis
    // is measured by itself.
    world.dragFrom(middle.x, middle.y, 10, -10);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(world.topLayer(), detail());
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(detail()));
    EXPECT_EQ(detail()->_itemId, 6101);
    EXPECT_EQ(detail()->_adviserGuid, 0);
}

TEST_F(EquipmentBag, SellingTheLastPieceDropsItsEntryWhenTheReplyComes) {
    startWith({{6101, 1}, {6201, 1}});
    GiftLayer& bag = openBag();
    reply(K_SOCKET_SELL_ITEM, 2);
    EXPECT_EQ(world.toasts().back(), "货币不足(错误码2)");
    // The record of 6101 is now at 0, yet the list shows it until the reply with ret 1 arrives.
    push(BagChangeBuilder(K_SOCKET_SELL_ITEM).consume(6101, 1).gain(2, 1000).finalCount(6, 6101, 0));
    EXPECT_EQ(shownItems(bag), (std::vector<int>{6101, 6201}));
    reply(K_SOCKET_SELL_ITEM, 1);
    EXPECT_EQ(shownItems(bag), (std::vector<int>{6201}));
    EXPECT_EQ(world.presented(),
              (std::vector<std::string>{"GiftLayer", "CommonRewardLayer", "RewardActionLayer"}));

    // A failed compose leaves the list; a successful one rebuilds it.
    push(BagChangeBuilder(K_SOCKET_COMPOSE_EQUIPMENT).finalCount(6, 6201, 0).finalCount(6, 6202, 1));
    // The bag change has already moved the records from 6201 to 6202, so the unchanged list shows
    // that ret 3 causes no redraw.
    reply(K_SOCKET_COMPOSE_EQUIPMENT, 3);
    EXPECT_EQ(shownItems(bag), (std::vector<int>{6201}));
    reply(K_SOCKET_COMPOSE_EQUIPMENT, 1);
    EXPECT_EQ(shownItems(bag), (std::vector<int>{6202}));
}

TEST_F(EquipmentBag, TheDetailShowsThePieceAndTheActionsItsRecordsAllow) {
    // Property 15 is shown as a percentage of a hundredth of the table value: 500 becomes +5% and
    // 125 becomes +1%, the fraction dropped. Property 1 shows its 300 as it stands.
    replaceRow("C_equip.t1", 6101, "6101 1 6102 3 414 5 15 500 equip_6101.png");
    replaceRow("C_equip.t1", 6201, "6201 2 6202 3 414 5 12 125 equip_6201.png");
    replaceRow("C_equip.t1", 6401, "6401 4 6402 3 414 0 1 300 equip_6401.png");
    // The price of 5000 is present, yet the detail of 6102 offers no sale, so the price alone does
    // not decide it.
    replaceRow("C_item.t1", 6102, "6102 item_name_6102 item_desc_6102 item_6102.png 6 4 0 0 5000 2");
    startWith({{6101, 2}, {6102, 1}, {6201, 1}, {6401, 1}});

    GiftDetailLayer& composable = openDetail(6101);
    EXPECT_EQ(composable._iconSpr->getSpriteFrameName(), "equip_6101.png");
    EXPECT_EQ(composable._nameText->getString(), TLocalizedString("item_name_6101"));
    EXPECT_EQ(composable._nameText->getTextColor(), (host::Color4B{210, 246, 235, 255}));
    EXPECT_EQ(composable._propertyText->getString(), TLocalizedString("prop_name_15"));
    EXPECT_EQ(composable._propertyValueText->getString(), "+5%");
    EXPECT_TRUE(composable._countText->isVisible());
    EXPECT_EQ(composable._countText->getString(), "x2");
    EXPECT_TRUE(composable._sellNode->isVisible());
    EXPECT_FALSE(composable._myNode->isVisible());
    EXPECT_TRUE(composable._composeBtn->isVisible());
    EXPECT_TRUE(composable._sellBtn->isVisible());
    // One star for each step of quality, 60 apart: quality 2 gives 0 and 60, quality 4 goes on to
    // 180.
    EXPECT_EQ(starsAt(composable), (std::vector<double>{0, 60}));
    tapNode(*composable._closeButton);
    EXPECT_EQ(detail(), nullptr);
    host::UIManager::getInstance()->dismissLayer();

    GiftDetailLayer& unsellable = openDetail(6102);
    EXPECT_FALSE(unsellable._sellBtn->isVisible());
    EXPECT_FALSE(unsellable._composeBtn->isVisible());
    EXPECT_EQ(starsAt(unsellable), (std::vector<double>{0, 60, 120, 180}));
    host::UIManager::getInstance()->dismissLayer();
    host::UIManager::getInstance()->dismissLayer();

    EXPECT_EQ(openDetail(6201)._propertyValueText->getString(), "+1%");
    host::UIManager::getInstance()->dismissLayer();
    host::UIManager::getInstance()->dismissLayer();
    // A cost of 0 offers no compose; property 1 is a plain number.
    GiftDetailLayer& plain = openDetail(6401);
    EXPECT_EQ(plain._propertyValueText->getString(), "300");
    EXPECT_FALSE(plain._composeBtn->isVisible());

    plain.setJustShowInfo();
    EXPECT_FALSE(plain._sellNode->isVisible());
    EXPECT_FALSE(plain._myNode->isVisible());
    EXPECT_FALSE(plain._countText->isVisible());
}

TEST_F(EquipmentBag, AWornPieceOffersChangeAndTakeOff) {
    startWith({{6101, 1}, {6102, 2}}, {Json{{"UNIID", 3001},
                                            {"MID", 1001},
                                            {"LV", 5},
                                            {"TL", 1},
                                            {"SL", 1},
                                            {"EQ", {{"1", 6102}}},
                                            {"IBP", 0}}});
    auto worn = CellEquipment::create();
    worn->setPosition(300, 500);
    scene().addChild(worn);
    // The 3001 is the id of the adviser in the snapshot; the detail takes it over as _adviserGuid
    // and offers change and take off in place of compose and sell.
    worn->setItemData({6102, 0, 3001, 1});
    tapNode(*worn->_infoBtn);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->_adviserGuid, 3001);
    EXPECT_FALSE(detail()->_countText->isVisible());
    EXPECT_FALSE(detail()->_sellNode->isVisible());
    EXPECT_TRUE(detail()->_myNode->isVisible());

    tapNode(*detail()->_changeBtn);
    EXPECT_EQ(detail(), nullptr);
    auto* picker = dynamic_cast<PopChooseEquipmentLayer*>(world.topLayer());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(host::UIManager::getInstance()->getPresentedFlag(picker));
    EXPECT_EQ(picker->_adviserId, 3001);
    EXPECT_EQ(picker->_allItemTab, (std::vector<int>{6101, 6102}));
    host::UIManager::getInstance()->dismissLayer();

    tapNode(*worn->_infoBtn);
    world.clearSent();
    tapNode(*detail()->_takeOffBtn);
    EXPECT_EQ(detail(), nullptr);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=3001", "EQPID=6102", "ActionId=1017"}));
    worn->removeFromParent();
}

// 6101 composes into 6102 for 5 of item 414 a compose, and sells for 1000 coins a piece.
class EquipmentActions : public EquipmentBag {
  protected:
    template <class Screen>
    static Screen* shown() {
        // Takes the first presented layer of the type and gives null if there is none, so it also
        // serves to check that a screen has closed.
        for (host::Node* layer : host::UIManager::getInstance()->getPresentedLayers())
            if (auto* screen = dynamic_cast<Screen*>(layer)) return screen;
        return nullptr;
    }
    GiftComposeLayer& openCompose(double copies, double costHeld = 100) {
        // Item 414 lies in bag 4, which startWith() does not empty, and has to be in the snapshot
        // before the client starts.
        snapshot.item(4, 414, costHeld);
        startWith({{6101, copies}});
        tapNode(*openDetail(6101)._composeBtn);
        world.advance(0.5);  // past the enter animation
        auto* compose = shown<GiftComposeLayer>();
        if (!compose) throw std::logic_error("no compose screen");
        return *compose;
    }
    GiftSellLayer& openSell(double held) {
        startWith({{6101, held}});
        tapNode(*openDetail(6101)._sellBtn);
        world.advance(0.5);
        auto* sell = shown<GiftSellLayer>();
        if (!sell) throw std::logic_error("no sell screen");
        return *sell;
    }
    // Place 0 is the result and 1 to 3 are the copies a compose uses. A hidden count reads as an
    // empty string.
    static std::string placeCount(const GiftComposeLayer& compose, int place) {
        const CellEquipment& cell = *compose._cellTab.at(place);
        return cell._countText->isVisible() ? cell._countText->getString() : "";
    }
    static std::string count(const CountPicker& picker) { return picker._chooseCountText->getString(); }
    // The player's entry in the count box, confirmed.
    void type(CountPicker& picker, const std::string& keys) {
        tapNode(*picker._editBox);
        picker._editBox->typeText(keys);
        picker._editBox->endEditing();
    }
    // An entry the keyboard does not allow, pasted.
    void paste(CountPicker& picker, const std::string& entry) {
        tapNode(*picker._editBox);
        picker._editBox->setText(entry);
        picker._editBox->endEditing();
    }
    // Sends the bag change before the reply, because the screens redraw from the records when the
    // reply comes. copiesLeft is given by the test and need not fit the count chosen.
    void composeSucceeds(double copiesLeft) {
        push(BagChangeBuilder(K_SOCKET_COMPOSE_EQUIPMENT).gain(6102, 2).finalCount(6, 6101, copiesLeft));
        reply(K_SOCKET_COMPOSE_EQUIPMENT, 1);
    }
};

TEST_F(EquipmentActions, OneCopyOffersNoComposeAndShowsThePriceOfOne) {
    GiftComposeLayer& compose = openCompose(1);
    EXPECT_EQ(placeCount(compose, 1), "x1");
    for (int place : {2, 3}) {
        EXPECT_TRUE(compose._cellTab[place]->_addSpr->isVisible());
        EXPECT_EQ(compose._cellTab[place]->_infoBtn->getNormalImage(), "daojudi_0_1.png");
    }
    EXPECT_EQ(compose._cellTab[0]->_itemId, 6102);
    EXPECT_EQ(placeCount(compose, 0), "");
    // 1 copy / 3 per compose = 0, so the picker stands at 0. At 0 the cost text gives the price of
    // one compose without the amount held.
    EXPECT_EQ(count(compose._picker), "0");
    EXPECT_EQ(compose._costText->getString(), "5");
    EXPECT_EQ(compose._costText->getTextColor(), (host::Color4B{255, 255, 255, 255}));
    world.clearSent();
    tapNode(*compose._composeBtn);
    EXPECT_EQ(world.toasts().back(), "材料不足");
    EXPECT_TRUE(world.sent().empty());

    // An empty place points to where copies come from; the target shows its information only.
    tapNode(*compose._cellTab[2]->_infoBtn);
    EXPECT_EQ(world.toasts().back(), "装备不足，去获取");
    tapNode(*compose._cellTab[0]->_infoBtn);
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->_itemId, 6102);
    EXPECT_FALSE(detail()->_sellNode->isVisible());
    EXPECT_FALSE(detail()->_countText->isVisible());
}

TEST_F(EquipmentActions, SevenCopiesMakeTwoComposesAndThePickerStaysInRange) {
    GiftComposeLayer& compose = openCompose(7);
    // 7 / 3 = 2 composes with one copy over. The places show 2, the number of composes, not how
    // the seven copies are spread.
    for (int place = 0; place <= 3; ++place) EXPECT_EQ(placeCount(compose, place), "x2") << place;
    CountPicker& picker = compose._picker;
    EXPECT_EQ(count(picker), "1");
    EXPECT_EQ(compose._costText->getString(), "100/5");
    // The repeated presses meet both ends of the range: add stops at 2 and minus at 1.
    for (auto [button, expected] :
         std::vector<std::pair<host::Button*, std::string>>{{picker._addBtn, "2"},
                                                            {picker._addBtn, "2"},
                                                            {picker._minusBtn, "1"},
                                                            {picker._minusBtn, "1"},
                                                            {picker._maxBtn, "2"},
                                                            {picker._minBtn, "1"}}) {
        tapNode(*button);
        EXPECT_EQ(count(picker), expected);
    }
    EXPECT_EQ(compose._costText->getString(), "100/5");
    // An entry above the range becomes its upper end, and the cost follows: 2 * 5 = 10 of the 100
    // held.
    type(picker, "9");
    EXPECT_EQ(count(picker), "2");
    EXPECT_EQ(compose._costText->getString(), "100/10");
    // A typed 0 is accepted although the minus and min buttons stop at 1, and the cost text falls
    // back to the price of one.
    type(picker, "0");
    EXPECT_EQ(count(picker), "0");
    EXPECT_EQ(compose._costText->getString(), "5");
}

TEST_F(EquipmentActions, ARedCostStillSendsAndTheServerDecides) {
    // The cost is raised to 30 a compose: six copies allow two, which need 60 with 50 held, hence
    // the red text.
    replaceRow("C_equip.t1", 6101, "6101 1 6102 3 414 30 15 300 equip_6101.png");
    GiftComposeLayer& compose = openCompose(6, 50);
    tapNode(*compose._picker._maxBtn);
    EXPECT_EQ(compose._costText->getString(), "50/60");
    EXPECT_EQ(compose._costText->getTextColor(), (host::Color4B{255, 0, 0, 255}));
    world.clearSent();
    tapNode(*compose._composeBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"EQPID=6101", "NUM=2", "ActionId=1015"}));
    reply(K_SOCKET_COMPOSE_EQUIPMENT, 3);
    EXPECT_EQ(world.toasts().back(), "材料不足(错误码3)");
    EXPECT_EQ(shown<GiftComposeLayer>(), &compose);
    EXPECT_EQ(count(compose._picker), "2");
}

TEST_F(EquipmentActions, ASuccessRedrawsFromTheBagAndTheLastCopiesCloseComposeAndDetail) {
    GiftComposeLayer& compose = openCompose(9);
    tapNode(*compose._picker._maxBtn);
    // Three composes were chosen, which would use up all nine; the message says three are left,
    // and the redraw follows the message: x1 and a count of 1.
    composeSucceeds(3);
    EXPECT_EQ(placeCount(compose, 1), "x1");
    EXPECT_EQ(count(compose._picker), "1");
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"GiftLayer", "GiftDetailLayer", "GiftComposeLayer",
                                                           "CommonRewardLayer", "RewardActionLayer"}));
    host::UIManager::getInstance()->dismissLayer();
    host::UIManager::getInstance()->dismissLayer();

    // With no copies left both compose and the detail below it close, and the bag beneath is
    // redrawn with what was gained.
    composeSucceeds(0);
    EXPECT_EQ(world.presented(),
              (std::vector<std::string>{"GiftLayer", "CommonRewardLayer", "RewardActionLayer"}));
    auto* bag = dynamic_cast<GiftLayer*>(world.presentedLayers()[0]);
    EXPECT_EQ(shownItems(*bag), (std::vector<int>{6102}));
}

TEST_F(EquipmentActions, AnInformationPopupOverComposeStaysWhenTheBagEmpties) {
    GiftComposeLayer& compose = openCompose(6);
    tapNode(*compose._composeBtn);
    // Opens a second GiftDetailLayer above compose, and detail() then gives this one instead of
    // the detail that compose was opened from.
    tapNode(*compose._cellTab[1]->_infoBtn);
    GiftDetailLayer* info = detail();
    ASSERT_NE(info, nullptr);
    composeSucceeds(0);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"GiftLayer", "GiftDetailLayer",
                                                           "CommonRewardLayer", "RewardActionLayer"}));
    // Both details have the same class name, so the pointer tells which one stayed.
    EXPECT_EQ(world.presentedLayers()[1], info);
}

TEST_F(EquipmentActions, ComposeClosesOnATapOutsideItsPanelAndTitleBand) {
    GiftComposeLayer& compose = openCompose(3);
    // The panel is centred on 667 and reaches 380 up and down; 80 above its top is still the title
    // band, while 20 below its bottom is outside.
    world.tapAt(375, 667 + 380 + 80);  // in the title band
    EXPECT_EQ(shown<GiftComposeLayer>(), &compose);
    world.tapAt(375, 667 - 380 - 20);
    EXPECT_EQ(shown<GiftComposeLayer>(), nullptr);
    EXPECT_NE(detail(), nullptr);
}

TEST_F(EquipmentActions, SellPicksUpToTheCountHeldAndShowsThePrice) {
    // The price in this row is 100 a piece, so the text must read 100 times the count: 3 gives 300
    // and 5, the number held, gives 500.
    replaceRow("C_item.t1", 6101, "6101 item_name_6101 item_desc_6101 item_6101.png 6 2 0 2 100 2");
    GiftSellLayer& sell = openSell(5);
    EXPECT_EQ(sell._countText->getString(), "x5");
    EXPECT_EQ(sell._priceText->getString(), "100");
    EXPECT_EQ(sell._iconSpr->getSpriteFrameName(), "equip_6101.png");
    EXPECT_EQ(sell._sellItemSpr->getSpriteFrameName(), "item_2.png");
    CountPicker& picker = sell._picker;
    EXPECT_EQ(count(picker), "1");
    for (auto [button, expected, price] :
         std::vector<std::tuple<host::Button*, std::string, std::string>>{{picker._addBtn, "2", "200"},
                                                                          {picker._addBtn, "3", "300"},
                                                                          {picker._maxBtn, "5", "500"},
                                                                          {picker._minBtn, "1", "100"},
                                                                          {picker._minusBtn, "1", "100"}}) {
        tapNode(*button);
        EXPECT_EQ(count(picker), expected);
        EXPECT_EQ(sell._priceText->getString(), price);
    }
}

TEST_F(EquipmentActions, ATypedCountIsCappedAZeroIsSentAndASignKeepsTheCount) {
    GiftSellLayer& sell = openSell(5);
    CountPicker& picker = sell._picker;
    type(picker, "9");
    EXPECT_EQ(count(picker), "5");
    // A sign makes the entry invalid as a whole: the count stays at 5 and does not become 3.
    paste(picker, "-3");
    EXPECT_EQ(count(picker), "5");
    // Unlike compose, which answers a count of 0 with a toast, the sell screen sends it as NUM=0.
    type(picker, "0");
    EXPECT_EQ(count(picker), "0");
    EXPECT_EQ(sell._priceText->getString(), "0");
    world.clearSent();
    tapNode(*sell._sellBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"IID=6101", "NUM=0", "ActionId=1020"}));
    // The sell screen and the detail close at once, before a reply has come.
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"GiftLayer"}));
}

TEST_F(EquipmentActions, AnOutsideTapClosesTheSellScreenAlone) {
    GiftSellLayer& sell = openSell(2);
    world.tapAt(375, 667 + 330 + 60);
    EXPECT_EQ(shown<GiftSellLayer>(), &sell);
    // Left of the panel; the detail underneath stays, since one tap closes one screen.
    world.tapAt(20, 667);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"GiftLayer", "GiftDetailLayer"}));
    world.clearSent();
    tapNode(*detail()->_sellBtn);
    tapNode(*shown<GiftSellLayer>()->_closeButton);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"GiftLayer", "GiftDetailLayer"}));
    EXPECT_TRUE(world.sent().empty());
}

}  // namespace
