/*
 * Packages small text tables, lets a sheet manager load them, and compares the resulting records
 * field by field. The shop tests cover market offers, refresh cooldowns, recharge offers and the
 * month card; the last test does the same for video adverts. A table must be packaged before the
 * reload or lookup that reads it. Edge cases are built from short, repeated or missing rows, and
 * the lookups show which row wins and when null comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/VideoAdvSheetManager.h"
#include "support/SheetFiles.h"

namespace {

using harbor::ShopSheetManager;
using testing_world::numberedRow;
using testing_world::sheetRow;

class ShopTables : public testing_world::SheetManagerFixture<ShopSheetManager> {
  protected:
    // numberedRow puts each column's own number in its cell, so a field read from the wrong column
    // shows the wrong number. Cells that hold text or a fraction are overridden, which also shows
    // that 2.5 or 0.5 is not cut to a whole number.
    void packageAll() {
        files_.packaged("C_shop.t1", numberedRow(11, {{6, "2.5"}, {7, "shop.png"}}));
        files_.packaged("C_shop_cd.t1", numberedRow(6, {{5, "0.5"}}));
        files_.packaged("C_mall.t1", numberedRow(11, {{3, "mall.png"}, {6, "6.5"}}));
        files_.packaged("C_month_card.t1",
                        numberedRow(11, {{7, "card_1"}, {8, "card_2"}, {9, "card_3"}, {10, "card_4"}}));
    }
};

TEST_F(ShopTables, ReloadDataReadsEveryColumnOfTheFourFilesInOrder) {
    packageAll();
    manager_->reloadData();

    std::vector<std::string> read;
    // The prefix with its space is 20 characters long, so the file name runs from position 20 to
    // the next space. What follows the name on the log line is ignored.
    for (const auto& line : world_.log().lines())
        if (line.rfind("getDataSourceString ", 0) == 0)
            read.push_back(line.substr(20, line.find(' ', 20) - 20));
    EXPECT_EQ(read, (std::vector<std::string>{"C_shop.t1", "C_shop_cd.t1", "C_mall.t1", "C_month_card.t1"}));

    // Column 4 holds the order id, so the numbered row is found under 4. The expected list below
    // therefore leaves out 4, and also 7, which is the icon checked on its own.
    const auto* offer = manager_->getShopSheetById(4);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(
        std::vector<double>({double(offer->_shopType), double(offer->_timeLimit), double(offer->_shopCell),
                             double(offer->_itemId), offer->_itemCount, double(offer->_costItemId),
                             offer->_showPrice, offer->_realPrice, double(offer->_buyLimitCount)}),
        (std::vector<double>{1, 2, 3, 5, 2.5, 8, 9, 10, 11}));
    EXPECT_EQ(offer->_shopIcon, "shop.png");

    // The cooldown sheet is keyed by its first column, so the row is found under 1 and the
    // compared values start at 2.
    const auto* cd = manager_->getShopCDSheetById(1);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(std::vector<double>({double(cd->_refreshType), cd->_cd, double(cd->_costType), cd->_costPrice,
                                   double(cd->_freeTimes)}),
              (std::vector<double>{2, 3, 4, 0.5, 6}));

    const auto* mall = manager_->getRechargeShopSheetByShopId(1);
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->_iconStr, "mall.png");
    EXPECT_EQ(std::vector<double>({double(mall->_itemId), mall->_itemCount, double(mall->_costItemId),
                                   mall->_costItemCount, mall->_originalPrice, double(mall->_giftId),
                                   double(mall->_bInShop), double(mall->_showSellRecordType),
                                   double(mall->_redPackeCount)}),
              (std::vector<double>{2, 4, 5, 6.5, 7, 8, 9, 10, 11}));

    // The month card is fetched without an id. Its four descriptions fill columns 7 to 10, so the
    // shop id comes from column 11.
    const auto* card = manager_->getMonthCardSheet();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(std::vector<double>({double(card->_itemId), double(card->_sumDay), card->_extraOfflineTime,
                                   double(card->_mergeOnce), double(card->_dayGiftId),
                                   card->_minusStudyTechTime, double(card->_shopId)}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 11}));
    EXPECT_EQ(card->_desTab, (std::array<std::string, 4>{"card_1", "card_2", "card_3", "card_4"}));
}

TEST_F(ShopTables, MarketOffersByOrderIdAndByPeriod) {
    // Order 301 stands in periods 1 and 2; the id index keeps the later row.
    files_.packaged("C_shop.t1", sheetRow(11, {{2, "1"}, {4, "301"}, {5, "201"}}) +
                                     sheetRow(11, {{1, "1"}, {2, "1"}, {4, "302"}}) +
                                     sheetRow(11, {{2, "2"}, {4, "301"}, {5, "301"}}));
    // Column 2 is the period and column 5 the item. Order 302 leaves its item cell unset, which
    // reads as 0 and explains the 0 in the first period's goods.
    manager_->reloadShopSheet();

    EXPECT_EQ(manager_->getShopSheetById(301)->_itemId, 301);
    // The text overload must return the very same record as the number, so the pointers are
    // compared.
    EXPECT_EQ(manager_->getShopSheetById("301"), manager_->getShopSheetById(301));
    std::vector<std::vector<int>> goods;
    // Grouping by period keeps both rows of order 301: period 1 still holds the one with item 201,
    // although the id index now answers with item 301.
    for (int period : {1, 2}) {
        goods.emplace_back();
        for (const auto& offer : *manager_->getAllShopSheetByTime(period))
            goods.back().push_back(offer->_itemId);
    }
    EXPECT_EQ(goods, (std::vector<std::vector<int>>{{201, 0}, {301}}));
    EXPECT_TRUE(world_.log().contains("getAllShopSheetByTime time = 2"));
    // A period without rows gives null, not an empty list, so callers must check before they
    // iterate. The request is logged in both cases.
    EXPECT_EQ(manager_->getAllShopSheetByTime(3), nullptr);
    EXPECT_TRUE(world_.log().contains("getAllShopSheetByTime time = 3"));
}

// No reload is called here: the first lookup loads the table by itself. It asks for the unknown id
// 999 on purpose, since a miss must not cause another read, and the log count of 1 covers all
// three lookups.
TEST_F(ShopTables, FirstOfferLookupReadsTheMarketOnce) {
    files_.packaged("C_shop.t1", sheetRow(11, {{4, "301"}}));
    EXPECT_EQ(manager_->getShopSheetById(999), nullptr);
    EXPECT_NE(manager_->getShopSheetById(301), nullptr);
    EXPECT_NE(manager_->getShopSheetById("301"), nullptr);
    EXPECT_EQ(world_.log().count("getDataSourceString C_shop.t1"), 1u);
}

// A limit of zero or below means no limit, so 50 trades against 0 still sell. Above zero the offer
// is sold out once the day's trades reach the limit: with a limit of 2, 1 trade is fine while 2
// and 3 are not.
TEST(ShopSheet, DailyLimitAboveZeroSellsOut) {
    struct Case {
        int limit;
        int tradedToday;
        bool soldOut;
    };
    const Case cases[] = {{0, 0, false}, {0, 50, false}, {-3, 10, false}, {2, 0, false},
                          {2, 1, false}, {2, 2, true},   {2, 3, true}};
    for (const auto& c : cases) {
        harbor::ShopSheet offer;
        offer._buyLimitCount = c.limit;
        EXPECT_EQ(offer.isSoldOut(c.tradedToday), c.soldOut) << c.limit << " " << c.tradedToday;
    }
}

TEST_F(ShopTables, RechargeOffersListedAndUnlisted) {
    // 3: unlisted; 4: the item's icon; 5: listed twice, keeps its later row; 6: cut short, so not listed.
    files_.packaged("C_mall.t1",
                    "5 1 a.png 60 0 6 6 -1 1 -1 0\n"
                    "3 9 m.png 1 0 30 30 -1 0 -1 0\n"
                    "4 1 -1 300 0 30 40 -1 2 0 1\n"
                    "5 1 b.png 600 0 68 68 -1 1 -1 0\n"
                    "6 1 c.png");
    manager_->reloadRechargeShopSheet();

    std::vector<int> listed;
    for (const auto& offer : manager_->getRechargeShopSheetVec()) listed.push_back(offer->_shopId);
    // The list follows the file's row order and keeps both rows of offer 5, whereas the id index
    // holds the later one, with a count of 600.
    EXPECT_EQ(listed, (std::vector<int>{5, 4, 5}));
    EXPECT_EQ(manager_->getRechargeShopSheetVec().back().get(), manager_->getRechargeShopSheetByShopId(5));
    EXPECT_EQ(manager_->getRechargeShopSheetByShopId(5)->_itemCount, 600);

    // Leaving an offer out of the list does not hide it from the lookup by id.
    const auto* unlisted = manager_->getRechargeShopSheetByShopId(3);
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->_costItemCount, 30);
    EXPECT_TRUE(unlisted->hasOwnIcon());
    EXPECT_FALSE(manager_->getRechargeShopSheetByShopId(4)->hasOwnIcon());
    // The cells before the cut are kept. The listing flag was never reached and stays 0, which is
    // what keeps offer 6 out of the list.
    const auto* cut = manager_->getRechargeShopSheetByShopId(6);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->_iconStr, "c.png");
    EXPECT_EQ(cut->_bInShop, 0);
    EXPECT_EQ(manager_->getRechargeShopSheetByShopId(7), nullptr);
}

TEST_F(ShopTables, MonthCardIsTheLastRow) {
    // Before a reload there is no card, so the getter returns null.
    EXPECT_EQ(manager_->getMonthCardSheet(), nullptr);
    struct Case {
        const char* text;
        int shopId;
        std::string lastDescription;
    };
    const Case cases[] = {
        {"2001 30 7200 1 80 600 d1 d2 d3 d4 3\n2002 30 7200 1 80 600 e1 e2 e3 e4 4\n", 4, "e4"},
        // A cut-short last row still replaces the card: its missing cells keep no value.
        {"2001 30 7200 1 80 600 d1 d2 d3 d4 3\n2002 30 7200 1 80 600 e1", 0, ""},
    };
    for (const auto& c : cases) {
        files_.packaged("C_month_card.t1", c.text);
        // Each case packages its text over the former one, and the reload must replace the card
        // held from the case before. The second case would otherwise still show shop id 4 and
        // "e4".
        manager_->reloadMonthCardSheet();
        const auto* card = manager_->getMonthCardSheet();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->_itemId, 2002);
        EXPECT_EQ(card->_shopId, c.shopId);
        EXPECT_EQ(card->_desTab[3], c.lastDescription);
    }
}

using VideoTables = testing_world::SheetManagerFixture<harbor::VideoAdvSheetManager>;

// The app id 98765432101 does not fit a 32-bit integer, so this also guards the width of that
// field. Column 1 is the key, found by text or by number, and the second row shows that loading
// goes on past the first.
TEST_F(VideoTables, EveryColumnLandsInItsField) {
    files_.packaged("C_video.t1", numberedRow(9, {{2, "98765432101"}, {9, "0.5"}}) + sheetRow(9, {{1, "2"}}));
    manager_->reloadVideoAdvSheet();
    const auto* video = manager_->getVideoAdvSheetById("1");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(std::vector<double>({video->_videoAdvAppId, video->_videoAdvVideoId, video->_videoAdvCD,
                                   video->_videoAdvMaxTime, double(video->_videoAdvDayLimit),
                                   double(video->_videoAdvDropId), video->_videoAdvReduceTime,
                                   video->_videoAdvAddRatio}),
              (std::vector<double>{98765432101.0, 3, 4, 5, 6, 7, 8, 0.5}));
    EXPECT_NE(manager_->getVideoAdvSheetById(2), nullptr);
    EXPECT_EQ(manager_->getVideoAdvSheetById(3), nullptr);
}

}  // namespace
