/*
 * Drives the market panel from outside: a test writes offer tables and a login snapshot, taps the
 * button that opens the panel, feeds it server messages and reads back cells, texts, toasts and
 * sent requests. The fixture's list, trade and record build the server messages, while slots, ids
 * and locks read the panel. Tables and snapshot have to be in place before the main scene starts.
 * The panel shows goods when a list message brings them, so a test delivers a list before it looks
 * at slots. Requests pile up in the world until clearSent, which sets the point from which a test
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/ConfigSheet/ItemSheet.h"
#include "app/Data/ShopManager.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/RewardActionLayer.h"
#include "app/UI/Market/MarketGoodsCell.h"
#include "app/UI/Market/MarketLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "support/AssertionMessage.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// One C_shop row of period 1: the goods `item` x `count` for `price` of `cost`, `limit` a day.
std::string offer(int type, int id, int item, int count, int cost, int price, int limit, int period = 1) {
    // The price goes in twice, in two neighbouring columns, and the limit ends the row. For
    // example, offer(0, 402, 2, 1, 1, 5, 3) gives "0 1 1 402 2 1 shop.png 1 5 5 3" and a line
    // break, so that rows can be joined with +.
    return std::to_string(type) + " " + std::to_string(period) + " 1 " + std::to_string(id) + " " +
           std::to_string(item) + " " + std::to_string(count) + " shop.png " + std::to_string(cost) + " " +
           std::to_string(price) + " " + std::to_string(price) + " " + std::to_string(limit) + "\n";
}

// The sample player (period 1) with the main scene on screen; the market opened from its button.
class Market : public testing_world::MainSceneFixture {
  protected:
    // Starts the game only when no main scene exists yet. A second call in the same test therefore
    // just opens the market again, and its snapshot argument goes unused; a test that needs its
    // own snapshot must pass it in the first call.
    void open(LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample()) {
        if (!harbor::MainScene::getInstance()) start(std::move(snapshot));
        world.tap("_curtainMarketButton");
        world.advance(0.5);  // past the enter animation
        ASSERT_NE(MarketLayer::getInstance(), nullptr);
    }
    // Looks the instance up anew each time, because closing and reopening the market replaces it.
    // It must not be called while the market is closed, as it dereferences the pointer unchecked.
    static MarketLayer& market() { return *MarketLayer::getInstance(); }

    // The action id travels twice, inside the JSON text and as the separate argument. Taking the
    // argument from the message keeps the two equal; a test that wants them to differ calls
    // world.deliver itself.
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    // Plays the server's list message. The ids become the slots in their order, and countdowns is
    // an object from list type to seconds, such as {{"0", 60}} for the buy list. A type left out
    // of it keeps its countdown, which is how a test can renew one list alone.
    void list(int type, Json ids, Json countdowns = Json::object()) {
        deliver(
            {{"ActionId", K_SOCKET_GET_MARKET_GOODS_LIST}, {"STP", type}, {"SL", ids}, {"SCD", countdowns}});
    }
    void trade(int ret) { deliver({{"ActionId", K_SOCKET_SHOP_BUY}, {"ret", ret}}); }
    // Plays the server's new count for one offer of one list. The count is the day's total and not
    // an increase, and the overlays do not change until a trade reply makes the slots draw again.
    void record(int type, int id, int count) {
        deliver({{"ActionId", K_SOCKET_RECEIVE_SHOP_RECORD}, {"STP", type}, {"SPID", id}, {"BC", count}});
    }

    // Returns the cells in child order, which is the order of the list message. Type 0 picks the
    // buy node and any other value the sell node. A child of another class would come out as a
    // null pointer, which ids and locks would then dereference.
    static std::vector<MarketGoodsCell*> slots(int type) {
        std::vector<MarketGoodsCell*> out;
        host::Node* node = type == 0 ? market()._buyGoodsNode : market()._sellGoodsNode;
        for (const auto& child : node->getChildren())
            out.push_back(dynamic_cast<MarketGoodsCell*>(child.get()));
        return out;
    }
    // Reads the offer id of each cell, so a comparison with a literal vector checks content, order
    // and number of slots at once.
    static std::vector<int> ids(int type) {
        std::vector<int> out;
        for (MarketGoodsCell* slot : slots(type)) out.push_back(slot->_goodsIdx);
        return out;
    }
    // True stands for a visible sold-out overlay, one entry per slot in slot order.
    static std::vector<bool> locks(int type) {
        std::vector<bool> out;
        for (MarketGoodsCell* slot : slots(type)) out.push_back(slot->_lockNode->isVisible());
        return out;
    }
    // The "STP" of each list request sent since the last clearSent.
    std::vector<std::string> listRequests() {
        // Takes the first field of the request as text, for example "STP=1" for the sell list.
        // Other kinds of request are left out, so a test can expect an empty result even if
        // something else was sent.
        std::vector<std::string> out;
        for (const host::Request& request : world.sent())
            if (request.actionId() == K_SOCKET_GET_MARKET_GOODS_LIST)
                out.push_back(testing_world::fieldsOf(request)[0]);
        return out;
    }
    static bool shown(const host::Node* node) { return node->isVisible(); }
};

// A plain TEST, since each case needs a game started with its own offer table and so builds its
// own world inside the loop. The cases show that the offers of the player's period decide which
// lists are asked for, and that the buy list is asked for first even if a sell row stands first in
// the table.
TEST(MarketOpening, AddsAPanelToTheMainSceneAndAsksForTheListsOfThePeriod) {
    struct Case {
        const char* name;
        std::string shopTable;
        std::vector<std::string> requests;
    };
    // The last argument of offer is the period. In the first two cases the rows of period 2 have
    // to be passed over: an offer of that period must not cause a request for its list.
    const std::vector<Case> cases = {
        {"no offer in period 1", offer(0, 201, 2, 1, 1, 5, 0, 2), {}},
        {"buy offers only", offer(0, 101, 2, 1, 1, 5, 0) + offer(1, 201, 2, 1, 1, 5, 0, 2), {"STP=0"}},
        {"sell offers first, then buy offers",
         offer(1, 102, 2, 1, 1, 5, 0) + offer(0, 101, 2, 1, 1, 5, 0),
         {"STP=0", "STP=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_world::TestWorld caseWorld;
        testing_world::SheetFiles caseFiles(caseWorld);
        // The table must be packaged before enterGame, so that the game starts with this case's
        // offers.
        caseFiles.packaged("C_shop.t1", c.shopTable);
        caseWorld.enterGame(LoginSnapshotBuilder::sample().text());
        caseWorld.clearSent();
        caseWorld.tap("_curtainMarketButton");
        ASSERT_NE(MarketLayer::getInstance(), nullptr);
        EXPECT_EQ(MarketLayer::getInstance()->getParent(), harbor::MainScene::getInstance());
        std::vector<std::string> requests;
        // Checks the kind of each request on the way, so opening the market must send nothing but
        // list requests.
        for (const host::Request& request : caseWorld.sent()) {
            EXPECT_EQ(request.actionId(), K_SOCKET_GET_MARKET_GOODS_LIST);
            requests.push_back(testing_world::fieldsOf(request)[0]);
        }
        EXPECT_EQ(requests, c.requests);
        // Nothing has come: no refresh button and no countdown.
        for (const char* name :
             {"_buyRefreshButton", "_sellRefreshButton", "_buyRefreshCDValueText", "_sellRefreshCDTitleText"})
            EXPECT_EQ(caseWorld.find(name), nullptr) << name;
        // The sent requests are not cleared before this wait. The total therefore still includes
        // those of the opening, and equality with the expected number means that three seconds
        // added none.
        caseWorld.advance(3);
        size_t lists = 0;
        for (const host::Request& request : caseWorld.sent())
            lists += request.actionId() == K_SOCKET_GET_MARKET_GOODS_LIST;
        EXPECT_EQ(lists, c.requests.size());  // a countdown of -1 never asks
    }
}

TEST_F(Market, SlotsStandFiveARowAndOffersTheTableLacksLeaveNoSlot) {
    std::string table;
    // Twelve offers fill two rows of five and start a third, so both the wrap to a new row and the
    // step down are seen twice.
    for (int id = 301; id <= 312; ++id) table += offer(0, id, 2, 1, 1, 5, 0);
    files.packaged("C_shop.t1", table);
    open();
    list(0, {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312});
    std::vector<MarketGoodsCell*> all = slots(0);
    ASSERT_EQ(all.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i - 1]->_placeIdx, i);
        // Column and row come from the zero-based index: slot 7 has index 6, so column 1 and row
        // 1, which is x = 136 and y = 10 - 250 = -240.
        EXPECT_EQ(all[i - 1]->getPosition(), host::Vec2(((i - 1) % 5) * 136.0, 10 - ((i - 1) / 5) * 250.0));
    }
    // Written out as plain numbers so that the formula above is checked against fixed values:
    // index 10 is column 0 of row 2, and 10 - 500 = -490.
    EXPECT_EQ(all[10]->getPosition(), host::Vec2(0, -490));
    EXPECT_EQ(all[11]->getPosition(), host::Vec2(136, -490));

    // Ids below 1, of no offer, or not numbers are logged and passed over; the rest close up.
    world.log().clear();
    // A text that holds a number still counts as an id, so "302" gets a slot while "x" does not.
    // Three of the seven entries remain.
    list(0, Json::parse(R"([303, 0, 999, "x", null, 301, "302"])"));
    EXPECT_EQ(ids(0), (std::vector<int>{303, 301, 302}));
    EXPECT_EQ(slots(0)[1]->getPosition(), host::Vec2(136, 10));
    // The place index counts the slots that were made and not the entries of the message: "302"
    // came seventh and stands third.
    EXPECT_EQ(slots(0)[2]->_placeIdx, 3);
    EXPECT_TRUE(world.log().contains("MarketLayer: offer 999 of list 0 is not in the offer table, skipped"));
    EXPECT_FALSE(world.log().contains("assert"));
}

// The two lists use the same cell class with its parts swapped. A buy cell puts the price at the
// bottom and hides the top node; a sell cell shows the payment in the top node, keeps the goods to
// hand over in the middle and hides the bottom price.
TEST_F(Market, ABuySlotShowsTheGoodsAndTheirPriceASellSlotWhatIsHandedOverAndWhatItPays) {
    open();
    list(0, {10103});  // 10 of item 411 for 2000 coins
    list(1, {10111});  // 500 coins paid for 1000 food
    MarketGoodsCell& buy = *slots(0).at(0);
    EXPECT_FALSE(buy._isForSell);
    // The frame names count from 0 and the quality from 1, so a quality of 3 asks for
    // daojudi_0_2.png.
    EXPECT_EQ(buy._bgSprite->getSpriteFrameName(),
              "daojudi_0_" + std::to_string(buy._itemSheet->_quality - 1) + ".png");
    EXPECT_EQ(buy._iconSprite->getSpriteFrameName(), "item_411.png");
    EXPECT_EQ(buy._countText->getString(), "x10");
    EXPECT_EQ(buy._priceText->getString(), "2000");
    EXPECT_EQ(buy._coinSprite->getSpriteFrameName(), "item_2.png");
    EXPECT_DOUBLE_EQ(buy._coinSprite->getScale(), 0.4);
    EXPECT_TRUE(shown(buy._priceText) && shown(buy._coinSprite));
    EXPECT_FALSE(shown(buy._topNode) || shown(buy._sellText));

    MarketGoodsCell& sell = *slots(1).at(0);
    EXPECT_TRUE(sell._isForSell);
    EXPECT_EQ(sell._topCoinSprite->getSpriteFrameName(), "item_2.png");
    EXPECT_EQ(sell._topPriceText->getString(), "500");
    EXPECT_EQ(sell._iconSprite->getSpriteFrameName(), "item_101.png");
    EXPECT_EQ(sell._countText->getString(), "x1000");
    EXPECT_TRUE(shown(sell._topNode) && shown(sell._sellText));
    EXPECT_FALSE(shown(sell._priceText) || shown(sell._coinSprite));
}

TEST_F(Market, SoldOutFollowsTheDaysRecordsOfEachListApart) {
    // Limits of 0 and -1 both mean no limit, and each is tried once, in offers 401 and 404.
    files.packaged("C_shop.t1", offer(0, 401, 2, 1, 1, 5, 0) + offer(0, 402, 2, 1, 1, 5, 3) +
                                    offer(0, 403, 2, 1, 1, 5, 2) + offer(1, 404, 2, 1, 1, 5, -1));
    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
    // Counts are kept by list type and then by offer id. Offer 403 stands under both types with
    // different counts, 2 and 1, so a lookup by id alone would give one of the lists a wrong
    // overlay.
    snapshot.userdata()["MSH"]["SBC"] =
        Json::parse(R"({"0": {"401": 50, "402": 3, "403": 2}, "1": {"403": 1}})");
    open(snapshot);
    list(0, {401, 402, 403});
    // Offer 403 is a type 0 row in the table and is named here in the sell list as well. The list
    // it arrives in decides which record applies, not the type column.
    list(1, {403, 404});
    EXPECT_EQ(locks(0), (std::vector<bool>{false, true, true}));  // no limit / 3 of 3 / 2 of 2 bought
    EXPECT_EQ(locks(1), (std::vector<bool>{false, false}));       // 1 of 2 sold / no limit
    // The overlay takes the taps of its slot; the server would refuse the trade anyway.
    world.clearSent();
    tapNode(*slots(0)[1]->_priceButton);
    EXPECT_TRUE(world.sent().empty());

    // The second sell of 403 arrives before a failed reply: every slot draws again all the same.
    record(1, 403, 2);
    // The new record reaches the limit of 2, but the overlay stays away until the next redraw,
    // which the trade reply brings.
    EXPECT_EQ(locks(1), (std::vector<bool>{false, false}));
    // A failed reply must redraw too: the limit can be reached by a record that came earlier, and
    // the overlay would otherwise lag behind it. The failure shows as a toast with its code and
    // opens no reward popup.
    trade(ServerReturn::CountNotEnough);
    EXPECT_EQ(locks(1), (std::vector<bool>{true, false}));
    EXPECT_EQ(locks(0), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"次数不足(错误码7)"});
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(Market, ATradeSendsTheOfferOnceAndItsSuccessShowsTheRewardPopup) {
    open();
    list(0, {10103, 10102});  // 10102: two a day
    world.clearSent();
    // Taken right before the tap, so that sounds played while the market was opening do not enter
    // the comparison.
    size_t clicks = world.clickSounds();
    tapNode(*slots(0)[1]->_priceButton);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    // One tap sends exactly one request, for a single unit of the offer. Earlier list requests
    // were removed by clearSent, so index 0 is the trade.
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"SPID=10102", "NUM=1", "ActionId=1021"}));

    // The order matters: the record and the bag change come before the reply, because the reply
    // draws the overlays from the records and fills the popup from the bag change.
    record(0, 10102, 2);
    push(BagChangeBuilder(K_SOCKET_SHOP_BUY).gain(8002, 1).consume(1, 100));
    trade(ServerReturn::Success);
    EXPECT_EQ(locks(0), (std::vector<bool>{false, true}));
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
    auto* popup = dynamic_cast<CommonRewardLayer*>(world.presentedLayers()[0]);
    // The bag change holds a gain and a cost, yet the popup has one entry. The 100 units of item 1
    // that were consumed must not appear as a reward.
    ASSERT_EQ(popup->_actionLayer->_itemObjTab.size(), 1u);
    EXPECT_EQ(popup->_actionLayer->_itemObjTab[0]->_itemId, 8002);
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(Market, ASuccessfulTradeWithoutABagChangeShowsAnEmptyPopup) {
    open();
    list(0, {10102});
    // No bag change goes ahead of the reply. The popup must still come up and hold nothing, rather
    // than fail on missing rewards or fall back to a toast.
    trade(ServerReturn::Success);
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
    EXPECT_TRUE(
        dynamic_cast<CommonRewardLayer*>(world.presentedLayers()[0])->_actionLayer->_itemObjTab.empty());
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(Market, TheRefreshLabelTellsAFreeRefreshFromAPaidOne) {
    // Two free refreshes of the buy list a day, none of the sell list; 20 diamonds after that.
    files.packaged("C_shop_cd.t1", "0 1 14400 1 20 2\n1 1 14400 1 30 0\n");
    open();  // the sample has used one refresh of the buy list today
    list(0, {10101});
    list(1, {10111});
    // The free label stands alone at x = 83. The paid label moves to 129, where the diamond sprite
    // and the price are shown with it, so text, position and visibility have to change together.
    EXPECT_EQ(market()._buyRefreshText->getString(), "免费刷新");
    EXPECT_DOUBLE_EQ(market()._buyRefreshText->getPositionX(), 83);
    EXPECT_FALSE(shown(market()._buyDiamondSprite) || shown(market()._buyDiamondCountText));
    EXPECT_EQ(market()._sellRefreshText->getString(), "刷新");
    EXPECT_DOUBLE_EQ(market()._sellRefreshText->getPositionX(), 129);
    EXPECT_TRUE(shown(market()._sellDiamondSprite) && shown(market()._sellDiamondCountText));
    EXPECT_EQ(market()._sellDiamondCountText->getString(), "30");
    EXPECT_EQ(market()._sellDiamondSprite->getSpriteFrameName(), "item_1.png");
    EXPECT_DOUBLE_EQ(market()._sellDiamondSprite->getScale(), 0.4);

    // The second refresh of the day: the button is off until the success, which counts it.
    world.clearSent();
    tapNode(*market()._buyRefreshButton);
    EXPECT_EQ(testing_world::fieldsOf(world.sent().at(0)),
              (std::vector<std::string>{"STP=0", "ActionId=1034"}));
    EXPECT_FALSE(market()._buyRefreshButton->isEnabled());
    // The success names its list and brings the new ids in the same message, so no separate list
    // message follows. It also raises the count from 1 to 2, which uses up the free refreshes and
    // turns the label to the paid form with 20.
    deliver({{"ActionId", K_SOCKET_REFRESH_MARKET_GOODS}, {"ret", 1}, {"STP", 0}, {"SL", {10102, 10103}}});
    EXPECT_TRUE(market()._buyRefreshButton->isEnabled());
    EXPECT_EQ(ShopManager::getInstance()->getRefreshRecordCount(0), 2);
    EXPECT_EQ(ids(0), (std::vector<int>{10102, 10103}));
    EXPECT_EQ(market()._buyRefreshText->getString(), "刷新");
    EXPECT_DOUBLE_EQ(market()._buyRefreshText->getPositionX(), 129);
    EXPECT_TRUE(shown(market()._buyDiamondSprite) && shown(market()._buyDiamondCountText));
    EXPECT_EQ(market()._buyDiamondCountText->getString(), "20");
    EXPECT_EQ(ids(1), std::vector<int>{10111});  // the other list as it was
}

TEST_F(Market, AFailedRefreshToastsKeepsListAndCountAndLeavesItsButtonOffUntilReopened) {
    open();
    list(1, {10111, 10112});
    tapNode(*market()._sellRefreshButton);
    // The failed reply carries no list type and no ids. The old list therefore stays, and the
    // count remains at 0 since only a success adds to it.
    deliver({{"ActionId", K_SOCKET_REFRESH_MARKET_GOODS}, {"ret", ServerReturn::MoneyNotEnough}});
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"货币不足(错误码2)"});
    EXPECT_EQ(ids(1), (std::vector<int>{10111, 10112}));
    EXPECT_EQ(ShopManager::getInstance()->getRefreshRecordCount(1), 0);
    EXPECT_FALSE(market()._sellRefreshButton->isEnabled());
    list(1, {10112});  // a renewal does not turn it on either
    EXPECT_FALSE(market()._sellRefreshButton->isEnabled());

    size_t clicks = world.clickSounds();
    world.tap("_closeButton");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(MarketLayer::getInstance(), nullptr);
    EXPECT_EQ(world.find("_sellGoodsNode"), nullptr);
    // The main scene is still there, so this only builds a new panel. It starts with no slots and
    // a countdown of -1, and the button works again because it belongs to the new panel.
    open();
    EXPECT_DOUBLE_EQ(market()._sellCD, -1);
    EXPECT_TRUE(slots(1).empty());
    list(1, {10111});
    EXPECT_TRUE(market()._sellRefreshButton->isEnabled());
}

TEST_F(Market, CountdownsShowTheirLargestUnitOnlyWhileAboveZero) {
    struct Case {
        double seconds;
        const char* text;
    };
    open();
    // The value is cut down to whole units of the largest one that fits, and the rest is dropped:
    // 61 seconds read as 1 minute. 59 stays in seconds, while 3600 and 86400 sit exactly on the
    // border of hour and day.
    for (Case c : {Case{59, "59秒"}, Case{61, "1分钟"}, Case{3600, "1小时"}, Case{86400, "1天"}}) {
        SCOPED_TRACE(c.seconds);
        list(0, {10101}, {{"0", c.seconds}});
        EXPECT_TRUE(shown(market()._buyRefreshCDTitleText) && shown(market()._buyRefreshCDValueText));
        EXPECT_EQ(market()._buyRefreshCDValueText->getString(), c.text);
        EXPECT_FALSE(shown(market()._sellRefreshCDValueText));  // still -1
    }
    // Zero hides title and value just as the starting value of -1 does. The difference between the
    // two lies in the requests: a list at 0 is asked for again, one at -1 is not.
    list(0, {10101}, {{"0", 0}});
    EXPECT_FALSE(shown(market()._buyRefreshCDTitleText) || shown(market()._buyRefreshCDValueText));
}

TEST_F(Market, EachWholeSecondLowersTheCountdownsByOneAndADueListAsksUntilItIsRenewed) {
    open();
    list(0, {10101}, {{"0", 100}, {"1", 2}});
    // A long frame passes more than one whole second, yet each countdown falls by 1 only. A loop
    // that caught up on the missed seconds would make 98 and 0 here.
    world.frames(1, 2.5);  // one frame of two and a half seconds: one step
    EXPECT_DOUBLE_EQ(market()._buyCD, 99);
    EXPECT_DOUBLE_EQ(market()._sellCD, 1);
    EXPECT_EQ(market()._sellRefreshCDValueText->getString(), "1秒");

    // Up to just before the next whole second of the screen's time, then past it.
    double toNext = std::ceil(market()._timer) - market()._timer;
    // On a whole second, or a rounding error below it, the distance would be about 0 and the next
    // frame's length negative, so the test aims at the following second instead.
    if (toNext < 1e-6) toNext = 1;
    world.clearSent();
    world.frames(1, toNext - 0.05);
    EXPECT_TRUE(listRequests().empty());
    world.frames(1, 0.1);  // the sell list is due
    EXPECT_DOUBLE_EQ(market()._sellCD, 0);
    EXPECT_EQ(listRequests(), std::vector<std::string>{"STP=1"});
    EXPECT_FALSE(shown(market()._sellRefreshCDValueText));
    world.advance(3);
    // One request came when the countdown reached 0 and three more in the next three seconds. The
    // buy list took the same four steps, from 99 to 95.
    EXPECT_EQ(listRequests().size(), 4u);  // every whole second while it stays at 0
    EXPECT_DOUBLE_EQ(market()._buyCD, 95);

    // Renewing the countdown is what ends the repeated requests; from 600 it simply runs down
    // again, to 597 after three seconds.
    list(1, {10111}, {{"1", 600}});
    world.clearSent();
    world.advance(3);
    EXPECT_TRUE(listRequests().empty());
    EXPECT_DOUBLE_EQ(market()._sellCD, 597);
}

TEST_F(Market, ANewDayAsksForBothListsAndItsRepliesClearTheOverlaysAndBringTheFreeRefreshBack) {
    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
    // Both lists start with a used-up offer and the buy list with three refreshes spent, so
    // overlays and the paid label are there to be cleared.
    snapshot.userdata()["MSH"] =
        Json::parse(R"({"SBC": {"0": {"10101": 5}, "1": {"10111": 10}}, "SRC": {"0": 3}})");
    open(snapshot);
    list(0, {10101, 10102});
    list(1, {10111});
    EXPECT_EQ(locks(0), (std::vector<bool>{true, false}));
    EXPECT_EQ(locks(1), std::vector<bool>{true});
    EXPECT_EQ(market()._buyRefreshText->getString(), "刷新");

    world.clearSent();
    deliver({{"ActionId", K_SOCKET_NEW_DAY_COME}, {"MsgId", 1}, {"St", 0}, {"Sid", 0}, {"Uid", 10001}});
    EXPECT_EQ(listRequests(), (std::vector<std::string>{"STP=0", "STP=1"}));
    // The ids are the same as before the new day. The overlays can therefore go away only because
    // the day's counts are gone, not because other offers took the slots.
    list(0, {10101, 10102}, {{"0", 14400}});
    list(1, {10111}, {{"1", 14400}});
    EXPECT_EQ(locks(0), (std::vector<bool>{false, false}));
    EXPECT_EQ(locks(1), std::vector<bool>{false});
    EXPECT_EQ(market()._buyRefreshText->getString(), "免费刷新");
}

TEST_F(Market, ListsNamingNoListTypeAreLoggedAndChangeNothing) {
    open();
    list(0, {10101}, {{"0", 60}});
    world.log().clear();
    // The texts cover an unknown list type with unknown countdown keys, fields of the wrong type,
    // missing fields, a refresh message under the list action, and text that is no JSON. After
    // each one the state is compared with that set up before the loop.
    for (const char* text : {R"({"ActionId":1033,"STP":2,"SL":[10102],"SCD":{"2":5,"x":3}})",
                             R"({"ActionId":1033,"STP":"0","SL":"10102"})", R"({"ActionId":1033})",
                             R"({"ActionId":1034,"ret":1,"STP":7,"SL":[10102]})", "not json"}) {
        SCOPED_TRACE(text);
        world.deliver(text, K_SOCKET_GET_MARKET_GOODS_LIST);
        EXPECT_EQ(ids(0), std::vector<int>{10101});
        EXPECT_TRUE(slots(1).empty());
        EXPECT_DOUBLE_EQ(market()._buyCD, 60);
        EXPECT_DOUBLE_EQ(market()._sellCD, -1);
    }
    // The same refresh text, now under its own action. A type that names no list must not be
    // counted either, so the buy list's count stays at the sample's 1.
    world.deliver(R"({"ActionId":1034,"ret":1,"STP":7,"SL":[10102]})", K_SOCKET_REFRESH_MARKET_GOODS);
    EXPECT_EQ(ids(0), std::vector<int>{10101});
    EXPECT_EQ(ShopManager::getInstance()->getRefreshRecordCount(0), 1);
    EXPECT_TRUE(world.log().contains("MarketLayer 1033: \"SCD\" entry 2 ignored"));
    EXPECT_TRUE(world.log().contains("MarketLayer 1034: \"STP\" names no list, ignored"));
    EXPECT_FALSE(world.log().contains("assert"));
}

TEST_F(Market, ATapOutsideThePanelClosesItSilentlyAndTheScreenHearsNoMore) {
    open();
    list(0, {10101});
    size_t clicks = world.clickSounds();
    world.tapAt(375, 100);
    EXPECT_EQ(world.clickSounds(), clicks);
    EXPECT_EQ(MarketLayer::getInstance(), nullptr);
    world.clearSent();
    // Messages that an open panel would answer: a countdown of 0 makes it ask each second, and a
    // successful trade brings the popup. Neither may happen once the panel is closed.
    list(0, {10102}, {{"0", 0}});
    trade(ServerReturn::Success);
    world.advance(2);
    EXPECT_TRUE(listRequests().empty());
    EXPECT_EQ(world.presented(), (std::vector<std::string>{}));
}

TEST_F(Market, AnOfferOfThePeriodInNoListIsAProgrammingError) {
    files.packaged("C_shop.t1", offer(0, 101, 2, 1, 1, 5, 0) + offer(2, 102, 2, 1, 1, 5, 0));
    // Uses start and not open, because the assertion fires during the tap that opens the market
    // and the tap has to run inside the call that catches the message.
    start();
    EXPECT_EQ(testing_world::assertionMessageOf([&] { world.tap("_curtainMarketButton"); }),
              "assert:MarketLayer: offer 102 of period 1 has list type 2");
}

}  // namespace
