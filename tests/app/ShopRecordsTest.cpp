/*
 * Delivers server messages to the test world and checks how ShopManager's buy, sell and refresh
 * records and its month-card end point change. The fixture holds the singleton, each test presets
 * its state through the public maps or setters, and world.deliver pushes JSON in under its action
 * id. Results are then read back from the maps, the getters and the log. Time comes from the
 * world's clock, so expected end points are computed from that clock and not from real time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Data/GameItemManager.h"
#include "app/Data/ShopManager.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;

class ShopRecords : public testing_world::ClientFixture {
  protected:
    // The base fixture is constructed before this member, so the singleton is fetched when the
    // client world already exists.
    ShopManager& shop = *ShopManager::getInstance();
};

// BC replaces the stored count and is not added to it: the first case takes offer 2001 from 3 to
// 1. STP picks the map, 0 for buys and 1 for sells, and SPID 0 empties that whole map, with or
// without a BC. Numbers sent as strings are read too.
TEST_F(ShopRecords, ShopRecordPushes) {
    struct Case {
        const char* push;
        std::map<int, int> buys;   // afterwards
        std::map<int, int> sells;  // afterwards
    };
    // Each case starts from two buy counts and one sell count.
    const std::vector<Case> cases = {
        {R"({"ActionId":3337,"STP":0,"SPID":2001,"BC":1})", {{2001, 1}, {2002, 2}}, {{3001, 5}}},
        {R"({"ActionId":3337,"STP":1,"SPID":3002,"BC":4})", {{2001, 3}, {2002, 2}}, {{3001, 5}, {3002, 4}}},
        {R"({"ActionId":3337,"STP":0,"SPID":0,"BC":0})", {}, {{3001, 5}}},
        {R"({"ActionId":3337,"STP":1,"SPID":0})", {{2001, 3}, {2002, 2}}, {}},
        {R"({"ActionId":3337,"STP":"0","SPID":"2002","BC":"7"})", {{2001, 3}, {2002, 7}}, {{3001, 5}}},
        // Outside the protocol: logged and skipped.
        {R"({"ActionId":3337,"STP":2,"SPID":2001,"BC":1})", {{2001, 3}, {2002, 2}}, {{3001, 5}}},
        {R"({"ActionId":3337,"STP":0,"SPID":-1,"BC":1})", {{2001, 3}, {2002, 2}}, {{3001, 5}}},
        {R"({"ActionId":3337,"SPID":2001,"BC":1})", {{2001, 3}, {2002, 2}}, {{3001, 5}}},
        {R"({"ActionId":3337,"STP":0,"SPID":2001})", {{2001, 3}, {2002, 2}}, {{3001, 5}}},
        {R"({"ActionId":3337,"STP":0,"SPID":2001,"BC":1.5})", {{2001, 3}, {2002, 2}}, {{3001, 5}}},
    };
    for (const Case& c : cases) {
        // Both maps are reset before each push, so the cases stay independent and their order is
        // free.
        shop._buyRecordMap = {{2001, 3}, {2002, 2}};
        shop._sellRecordMap = {{3001, 5}};
        world.deliver(c.push, 3337);
        EXPECT_EQ(shop._buyRecordMap, c.buys) << c.push;
        EXPECT_EQ(shop._sellRecordMap, c.sells) << c.push;
    }
    // The last case was a skipped push, so offer 2001 still has its starting count of 3. An id
    // without a record reads as 0.
    EXPECT_EQ(shop.getBuyRecordCount(2001), 3);
    EXPECT_EQ(shop.getBuyRecordCount(9999), 0);
    EXPECT_EQ(shop.getRefreshRecordCount(1), 0);
    // The log collects over all the cases, so these checks stand after the loop. The last one
    // shows that a malformed push is handled inside ShopManager and does not surface as a failed
    // observer.
    EXPECT_TRUE(world.log().contains("ShopManager 3337: shop type or offer outside the protocol, skipped"));
    EXPECT_TRUE(world.log().contains("ShopManager 3337: no count \"BC\" for offer 2001, skipped"));
    EXPECT_FALSE(world.log().contains("Net observer failed"));
}

TEST_F(ShopRecords, MonthCardEndPointOnTheHostClock) {
    EXPECT_EQ(shop.getMonthCardEndTimePoint(), 0);
    world.advance(10);
    // The clock is read before the delivery, because the end point is the moment of arrival plus
    // the seconds sent.
    const double t = world.clock().now();
    world.deliver(R"({"ActionId":3362,"CD":86400})", 3362);
    EXPECT_EQ(shop.getMonthCardEndTimePoint(), t + 86400);

    world.advance(5);
    const double u = world.clock().now();
    // MCD carries the remaining seconds just as CD does, so 0 moves the end point back to the
    // present moment, u, and drops the 86400 seconds set above.
    world.deliver(R"({"ActionId":1006,"ret":0,"MCD":0})", 1006);
    EXPECT_EQ(shop.getMonthCardEndTimePoint(), u) << "whatever the reply's result code";

    // Without the seconds, or with seconds that do not read, the end point stays.
    world.advance(5);
    world.deliver(R"({"ActionId":1006,"ret":1})", 1006);
    world.deliver(R"({"ActionId":1006,"ret":1,"MCD":null})", 1006);
    world.deliver(R"({"ActionId":3362,"CD":"soon"})", 3362);
    // The clock has moved 5 seconds past u, so an end point recomputed by one of these messages
    // would differ from u.
    EXPECT_EQ(shop.getMonthCardEndTimePoint(), u);
    EXPECT_TRUE(world.log().contains("ShopManager: month card \"CD\" is not a number, end point kept"));
}

// Fills all three records, the month card and two item stores, then delivers 3330 and checks that
// the records alone are emptied.
TEST_F(ShopRecords, NewDayEmptiesTheThreeRecordsAndNothingElse) {
    shop.setBuyRecord(2001, 2);
    shop.setSellRecord(3001, 1);
    shop.setRefreshRecord(0, 3);
    shop.setRefreshRecord(1, 1);
    world.deliver(R"({"ActionId":3362,"CD":600})", 3362);
    const double monthCard = shop.getMonthCardEndTimePoint();
    GameItemManager::getInstance()->setItem(2, 40);
    GameItemManager::getInstance()->setProduce(101, 10);

    std::vector<size_t> seenByLaterObserver;
    struct Screen : ObserverOwner {};
    Screen market;
    // This observer is added after ShopManager's own, so it stands for a screen that redraws on
    // the same message and must already find the records empty. The sizes start as an empty
    // vector, so an observer that did not run would fail the comparison with {0, 0, 0} as well.
    Net_Add_Observer(
        &market,
        [&](const MessageEvent&) {
            seenByLaterObserver = {shop._buyRecordMap.size(), shop._sellRecordMap.size(),
                                   shop._refreshRecordMap.size()};
        },
        3330);
    world.deliver(R"({"ActionId":3330,"MsgId":9,"St":0,"Sid":0,"Uid":1})", 3330);

    EXPECT_EQ(seenByLaterObserver, (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(shop.getMonthCardEndTimePoint(), monthCard);
    EXPECT_EQ(GameItemManager::getInstance()->getItemCount(2), 40);
    EXPECT_EQ(GameItemManager::getInstance()->getProduce(101), 10);
}

}  // namespace
