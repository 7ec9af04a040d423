/*
 * Plays the recharge shop through its real screens: the tests tap buttons, deliver server
 * messages, and look at the presented layers, the requests sent, the toasts and the click sounds.
 * The Shop fixture opens the shop from the main scene and builds the purchase replies and
 * month-card pushes. Two tests build a world of their own instead, because their tables must be
 * packaged before the game is entered. Counts of sent requests and clicks add up over a test, so
 * they are cleared or sampled just before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/ConfigSheet/MonthCardSheet.h"
#include "app/ConfigSheet/RechargeShopSheet.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/FirstRechargeLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/MonthCardLayer.h"
#include "app/UI/Layers/RewardActionLayer.h"
#include "app/UI/Layers/ShopCell.h"
#include "app/UI/Layers/ShopLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// One row of the mall table: `count` of `item` for `price` yuan, listed when `inShop`.
std::string mall(int id, int item, const std::string& icon, int count, int price, int inShop) {
    // The price fills both the cost and the original price column. For example, mall(21001, 1,
    // "mall_2.png", 1, 1, 1) gives "21001 1 mall_2.png 1 0 1 1 -1 1 0 0". The icon "-1" stands for
    // the item's own icon.
    return std::to_string(id) + " " + std::to_string(item) + " " + icon + " " + std::to_string(count) +
           " 0 " + std::to_string(price) + " " + std::to_string(price) + " -1 " + std::to_string(inShop) +
           " 0 0\n";
}

// Where the layout puts the anchors of the offer grid and of the gift's row.
constexpr double kOfferAnchorY = 1220;
constexpr double kGiftRowX = -82.5;

// Returns the grid's children in order, so index 0 is the first offer shown. A child of another
// type would stay in the list as null, which keeps the size equal to the number of children.
std::vector<ShopCell*> cells(const ShopLayer& shop) {
    std::vector<ShopCell*> out;
    for (const auto& child : shop._itemPosNode->getChildren())
        out.push_back(dynamic_cast<ShopCell*>(child.get()));
    return out;
}

// Turns the node's centre from its own coordinates into world coordinates, which is what tapAt and
// dragFrom take.
host::Vec2 middleOf(const host::Node& node) {
    return node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
}

// The sample player with the main scene on screen; the shop opened from the diamond's "+".
class Shop : public testing_world::MainSceneFixture {
  protected:
    // The main scene is started when there is none yet, so a test can dismiss the shop and call
    // this again to get a fresh one.
    ShopLayer& open() {
        if (!MainScene::getInstance()) start();
        world.tap("_addDiamondButton");
        auto* shop = dynamic_cast<ShopLayer*>(world.topLayer());
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // The action id is taken from the message itself, so each message must contain a numeric
    // "ActionId".
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    // The seconds are the card's remaining time counted from the delivery, not a date.
    void monthCardPush(double seconds) {
        deliver({{"ActionId", K_SOCKET_RECEIVED_MONTH_CARD},
                 {"MsgId", 1},
                 {"St", 0},
                 {"Sid", 0},
                 {"Uid", 10001},
                 {"CD", seconds}});
    }
    void purchase(int ret) { deliver({{"ActionId", K_SOCKET_RECHARGE_SHOP}, {"ret", ret}}); }

    // The shop's month-card button; the cells' buttons share its name.
    void tapMonthCardButton(const ShopLayer& shop) { tapNode(*shop._infoBtn); }
    MonthCardLayer& openMonthCard(const ShopLayer& shop) {
        tapMonthCardButton(shop);
        world.advance(0.5);  // past the enter animation
        auto* popup = dynamic_cast<MonthCardLayer*>(world.topLayer());
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

TEST_F(Shop, EachPlusButtonPresentsANewShopWithoutTheFlagAndItsCloseButtonDismissesIt) {
    start();
    // Both buttons run through the same steps, and the second pass starts from the main scene
    // because the first one ended by closing its shop.
    for (const char* button : {"_addDiamondButton", "_addCoinButton"}) {
        SCOPED_TRACE(button);
        world.tap(button);
        auto* shop = dynamic_cast<ShopLayer*>(world.topLayer());
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(host::UIManager::getInstance()->getPresentedFlag(shop));
        EXPECT_EQ(shop->_bgSpr->getTextureFile(), "ui_bg_1_0.jpg");
        EXPECT_FALSE(shop->_gotSpr->isVisible());
        EXPECT_EQ(shop->_myDayText->getString(), "0天");

        // Every touch is the shop's: the main scene's buttons beneath do nothing.
        world.clearSent();
        // The sent list was cleared just before, so the empty list at the end covers both this
        // blocked tap and the closing.
        world.tap("_curtainMarketButton");
        EXPECT_EQ(world.topLayer(), shop);
        size_t clicks = world.clickSounds();
        tapNode(*shop->_closeButton);
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_TRUE(world.presented().empty());
        EXPECT_TRUE(world.sent().empty());
    }
}

TEST(ShopOffers, OnlyListedOffersStandThreeARowAndATallGridGrowsTheContent) {
    struct Case {
        int listed;
        double contentHeight;
        double anchorY;
    };
    // Seven offers fill three rows below the anchor; fifteen (five rows, 1250) reach above it.
    for (Case c : {Case{7, 1240, kOfferAnchorY}, Case{15, 1240 + 1250 - kOfferAnchorY, 1250}}) {
        SCOPED_TRACE(c.listed);
        testing_world::TestWorld world;
        testing_world::SheetFiles files(world);
        // Two unlisted offers come first in the table, so an offer that slipped through the filter
        // would shift the ids checked below.
        std::string table = mall(20100, 450, "-1", 1, 30, 0) + mall(29999, 1, "mall_1.png", 1, 1, 0);
        for (int i = 1; i <= c.listed; ++i) table += mall(21000 + i, 1, "mall_2.png", i, i, 1);
        files.packaged("C_mall.t1", table);
        world.enterGame(LoginSnapshotBuilder::sample().text());
        world.tap("_addCoinButton");
        auto* shop = dynamic_cast<ShopLayer*>(world.topLayer());
        ASSERT_NE(shop, nullptr);

        EXPECT_EQ(shop->_myScrollView->getInnerContainerSize(), host::Size(750, c.contentHeight));
        EXPECT_DOUBLE_EQ(shop->_itemPosNode->getPositionY(), c.anchorY);
        std::vector<ShopCell*> all = cells(*shop);
        ASSERT_EQ(all.size(), static_cast<size_t>(c.listed));
        for (int i = 1; i <= c.listed; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(all[i - 1]->_shopSheet->_shopId, 21000 + i);
            // The column is (i - 1) % 3 and the row is i / 3 rounded up, written as (i + 2) / 3.
            // Offer 4 stands at (0, -500): first column, second row. Rows count downwards from the
            // anchor, so y is negative from the first row on.
            EXPECT_EQ(all[i - 1]->getPosition(), host::Vec2(((i - 1) % 3) * 250.0, -((i + 2) / 3) * 250.0));
        }
        // States the seventh position in plain numbers, as a check that does not lean on the
        // formula above.
        if (c.listed == 7) EXPECT_EQ(all[6]->getPosition(), host::Vec2(0, -750));
    }
}

TEST_F(Shop, AnOfferShowsItsOwnPictureOrItsItemsIconWithPriceAndAmount) {
    ShopLayer& shop = open();
    std::vector<ShopCell*> all = cells(shop);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0]->_iconSpr->getSpriteFrameName(), "mall_1.png");
    EXPECT_EQ(all[0]->_priceText->getString(), "¥  6");
    EXPECT_EQ(all[0]->_itemCountText->getString(), "x60");
    EXPECT_EQ(all[4]->_iconSpr->getSpriteFrameName(), "item_1.png");  // "-1": the diamond's own icon
    EXPECT_EQ(all[4]->_priceText->getString(), "¥  328");
    EXPECT_EQ(all[4]->_itemCountText->getString(), "x3280");
}

TEST_F(Shop, ATapBuysTheOfferOnceAndAMoveOfMoreThanTenPointsBuysNothing) {
    ShopLayer& shop = open();
    // The button's middle is worked out once and serves the tap and the three drags.
    const host::Vec2 middle = middleOf(*cells(shop)[1]->_infoBtn);
    world.clearSent();
    size_t clicks = world.clickSounds();
    world.tapAt(middle.x, middle.y);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    ASSERT_EQ(world.sent().size(), 1u);
    // The second cell is tapped, and the request must carry that offer's id, 20002.
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"SHID=20002", "ActionId=1031"}));

    world.clearSent();
    // Eleven points sideways or downwards is a drag and buys nothing, while exactly ten still
    // counts as a tap. The limit is thus "more than ten". Since the two longer drags sent nothing,
    // the one request seen at the end belongs to the last.
    world.dragFrom(middle.x, middle.y, 11, 0);
    EXPECT_TRUE(world.sent().empty());
    world.dragFrom(middle.x, middle.y, 0, -11);
    EXPECT_TRUE(world.sent().empty());
    world.dragFrom(middle.x, middle.y, 10, 0);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_RECHARGE_SHOP});
    EXPECT_EQ(world.topLayer(), &shop);
}

TEST_F(Shop, TheMonthCardsDaysComeFromItsEndAtOpeningAndChangeOnlyOnItsPush) {
    struct Case {
        const char* name;
        double seconds;  // below 0: no push
        const char* days;
    };
    start();
    // Whole days are shown and the rest is dropped: 86399 seconds give 0, 86400 give 1, and 30
    // days plus 5 seconds give 30. The case without a push has to come first, because the later
    // ones leave an end point behind.
    for (Case c : {Case{"none", -1, "0天"}, Case{"a day less a second", 86399, "0天"},
                   Case{"a day", 86400, "1天"}, Case{"thirty days", 30 * 86400 + 5, "30天"}}) {
        SCOPED_TRACE(c.name);
        if (c.seconds >= 0) monthCardPush(c.seconds);
        ShopLayer& shop = open();
        EXPECT_EQ(shop._myDayText->getString(), c.days);
        // The days are read when a shop opens, so each case closes its shop and lets the next one
        // open anew.
        host::UIManager::getInstance()->dismissLayer();
    }

    // Open, the text stays while the card runs out; the next push redraws it.
    ShopLayer& shop = open();
    // The clock jumps past the end of the card and frames are run afterwards, so a text refreshed
    // per frame would show here.
    world.clock().advance(31 * 86400);
    world.frames(2);
    EXPECT_EQ(shop._myDayText->getString(), "30天");
    monthCardPush(2 * 86400 + 1);
    EXPECT_EQ(shop._myDayText->getString(), "2天");
    host::UIManager::getInstance()->dismissLayer();
    // Three days pass on a card with two days left. The text then reads 0 and does not go
    // negative.
    world.clock().advance(3 * 86400);
    EXPECT_EQ(open()._myDayText->getString(), "0天");  // expired
}

TEST_F(Shop, APurchaseReplyShowsTheRewardPopupOrTheFailureToast) {
    ShopLayer& shop = open();
    // The toast carries the numeric result code in brackets, and a failure presents no popup over
    // the shop.
    purchase(ServerReturn::Fail);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"请求失败，稍后再试(错误码0)"});
    EXPECT_EQ(world.topLayer(), &shop);

    // Without a bag change of the purchase the popup is empty; with one it shows what came.
    for (bool bagChange : {false, true}) {
        SCOPED_TRACE(bagChange);
        // The bag change must arrive before the reply, because the popup shows what has come in by
        // the time the reply is handled. The pass without it runs first, so no earlier gain can be
        // left over.
        if (bagChange) push(BagChangeBuilder(K_SOCKET_RECHARGE_SHOP).gain(1, 300));
        purchase(ServerReturn::Success);
        // The reward popup brings its action layer with it, so two layers lie above the shop and
        // the popup itself is at index 1.
        ASSERT_EQ(world.presented(),
                  (std::vector<std::string>{"ShopLayer", "CommonRewardLayer", "RewardActionLayer"}));
        auto* popup = dynamic_cast<CommonRewardLayer*>(world.presentedLayers()[1]);
        EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(popup));
        ASSERT_EQ(popup->_actionLayer->_itemObjTab.size(), bagChange ? 1u : 0u);
        if (bagChange) EXPECT_EQ(popup->_actionLayer->_itemObjTab[0]->_itemId, 1);
        // The popup needs half a second before the collecting tap and a further 1.5 seconds before
        // both of its layers are gone.
        world.advance(0.5);
        world.tapAt(375, 200);  // collected
        world.advance(1.5);
        EXPECT_EQ(world.presented(), std::vector<std::string>{"ShopLayer"});
    }
}

TEST_F(Shop, TheMonthCardPopupShowsItsBenefitsAndPriceAndBuysWhileStayingOpen) {
    ShopLayer& shop = open();
    size_t clicks = world.clickSounds();
    MonthCardLayer& card = openMonthCard(shop);
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(&card));
    EXPECT_EQ(card._monthCardSheet->_shopId, 20100);
    EXPECT_EQ(card._priceText->getString(), "¥ 30");  // of an offer the shop does not list
    const std::vector<std::string> benefits = {"每日领取100钻石", "离线收益时间延长2小时", "一键合成",
                                               "研究时间缩短10分钟"};
    // The labels are looked up by index from 1, while the vector counts from 0. The texts promise
    // 100 diamonds a day, two more hours of offline income, one-tap merging and ten minutes less
    // study time.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(nodeAt(card._desText, i)->getString(), benefits[i - 1]);

    world.clearSent();
    tapNode(*card._rechargeBtn);
    // at(0) throws when nothing was sent, so a missing request fails the test instead of reading
    // past the end.
    EXPECT_EQ(testing_world::fieldsOf(world.sent().at(0)),
              (std::vector<std::string>{"SHID=20100", "ActionId=1031"}));
    EXPECT_EQ(world.clickSounds(), clicks);  // neither the shop's button nor the popup's clicks
    // The purchase arrives in three messages: the gained item, the card's new end and then the
    // result. The result comes last, since it opens the reward popup.
    push(BagChangeBuilder(K_SOCKET_RECHARGE_SHOP).gain(450, 1));
    monthCardPush(30 * 86400);
    purchase(ServerReturn::Success);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"ShopLayer", "MonthCardLayer", "CommonRewardLayer",
                                                           "RewardActionLayer"}));
    // The shop redraws its days while it is covered by three other layers, so its handling of the
    // push does not depend on being on top.
    EXPECT_EQ(shop._myDayText->getString(), "30天");
    world.advance(0.5);
    world.tapAt(375, 200);  // collected
    world.advance(1.5);
    EXPECT_EQ(world.topLayer(), &card);
    // The click count is sampled again, so whatever the collecting tap added does not disturb the
    // check on closing.
    clicks = world.clickSounds();

    // A failure toasts from the shop; the popup stays.
    tapNode(*card._rechargeBtn);
    purchase(ServerReturn::MoneyNotEnough);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"货币不足(错误码2)"});
    EXPECT_EQ(world.topLayer(), &card);
    tapNode(*card._closeButton);
    EXPECT_EQ(world.topLayer(), &shop);
    EXPECT_EQ(world.clickSounds(), clicks);

    // A touch outside the panel closes it, and reaches nothing beneath.
    openMonthCard(shop);
    world.clearSent();
    // If the touch fell through, the shop would close too. That the shop is still presented shows
    // that the popup took the touch.
    world.tapAt(700, 1280);  // where the shop's close button lies
    EXPECT_EQ(world.presented(), std::vector<std::string>{"ShopLayer"});
    EXPECT_TRUE(world.sent().empty());
}

// The gift item 5001 is tied to drop 3999, whose rows supply the items shown. Five rows show that
// the display stops at three; one row shows that a short drop leaves no gaps.
TEST(FirstRechargeGift, ShowsTheFirstThreeItemsOfItsDropCentredOnTheirRow) {
    struct Case {
        int rows;
        std::vector<int> shownItems;
    };
    for (Case c : {Case{5, {1, 2, 101}}, Case{1, {1}}}) {
        SCOPED_TRACE(c.rows);
        testing_world::TestWorld world;
        testing_world::SheetFiles files(world);
        files.packaged("C_gift_item.t1", "5001 3999\n");
        // The new rows are appended to the packaged drop table, so the drops it already holds
        // remain available to the rest of the game.
        std::string drops = testing_world::packagedTableText("C_drop.t1");
        const int items[] = {1, 2, 101, 201, 301};
        for (int i = 0; i < c.rows; ++i)
            drops += "3999 1 1 " + std::to_string(items[i]) + " " + std::to_string(10 * (i + 1)) + " 10000\n";
        files.packaged("C_drop.t1", drops);
        // The game is entered after both tables are in place; the sample player then opens the
        // gift from the shop.
        world.enterGame(LoginSnapshotBuilder::sample().text());
        world.tap("_addDiamondButton");
        auto* shop = dynamic_cast<ShopLayer*>(world.topLayer());
        ASSERT_NE(shop, nullptr);
        size_t clicks = world.clickSounds();
        world.tap("_firstRewardBtn");
        world.advance(0.5);
        auto* gift = dynamic_cast<FirstRechargeLayer*>(world.topLayer());
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(world.clickSounds(), clicks);
        EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(gift));
        EXPECT_EQ(gift->_giftItemId, 5001);

        std::vector<int> shown;
        double x = 0;
        // Cells stand 200 apart starting at 0, so x grows by 200 with each cell and ends up unused
        // after the last.
        for (const auto& child : gift->_itemPosNode->getChildren()) {
            auto* cell = dynamic_cast<ItemCell*>(child.get());
            ASSERT_NE(cell, nullptr);
            shown.push_back(cell->_itemId);
            EXPECT_EQ(cell->getPosition(), host::Vec2(x, 0));
            EXPECT_TRUE(cell->_infoBtn->isSwallowTouches());
            x += 200;
        }
        EXPECT_EQ(shown, c.shownItems);
        // The row's node moves left by 100 for each item after the first, which keeps the row
        // centred. Three items put it at -82.5 - 200 = -282.5, and a single one leaves it at
        // -82.5.
        EXPECT_DOUBLE_EQ(gift->_itemPosNode->getPositionX(),
                         kGiftRowX - 100 * (static_cast<int>(shown.size()) - 1));

        // An item only clicks; the recharge button closes silently and sends nothing.
        world.clearSent();
        const host::Vec2 first =
            middleOf(*dynamic_cast<ItemCell*>(gift->_itemPosNode->getChildren()[0].get())->_infoBtn);
        world.tapAt(first.x, first.y);
        // Opening the gift made no click, so the item's tap is the first one counted. The count
        // stays there when the recharge button closes the gift.
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_EQ(world.topLayer(), gift);
        world.tap("_rechargeBtn");
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_EQ(world.topLayer(), shop);
        EXPECT_TRUE(world.sent().empty());
    }
}

}  // namespace
