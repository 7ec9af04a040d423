/*
 * Builds the shop's grid of offers inside a scroll view and reacts to the server's replies while
 * it is on screen. onCreate() binds the nodes, places one ShopCell per listed offer and writes the
 * days left. The cells send the purchase requests themselves; the results arrive here through the
 * observers that onEnter() adds and onExit() removes.
 */
#include "app/UI/Layers/ShopLayer.h"

#include <cmath>
#include <string>

#include "app/CommonDef.h"
#include "app/Data/ShopManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/FirstRechargeLayer.h"
#include "app/UI/Layers/MonthCardLayer.h"
#include "app/UI/Layers/ShopCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr double kSecondsOfDay = 86400;

}  // namespace

void ShopLayer::onModuleLoad() {
    ScreenRegistry::add("ShopLayer", [] { return create(); });
}

void ShopLayer::onCreate() {
    baseLayer::onCreate();
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _myScrollView = bindRequiredNode<host::ScrollView>("_myScrollView");
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");
    _myDayText = bindRequiredNode<host::Text>("_myDayText");
    _firstRewardBtn = bindRequiredNode<host::Button>("_firstRewardBtn");
    _gotSpr = bindRequiredNode<host::Sprite>("_gotSpr");

    _bgSpr->setTexture("ui_bg_1_0.jpg");
    // The client keeps no record of the first recharge.
    _gotSpr->setVisible(false);
    _closeButton->addClickEventListener([](host::Widget*) {
        playButtonSound();
        host::UIManager::getInstance()->dismissLayer();
    });
    // The two popup buttons are silent and let the touch through.
    _infoBtn->setSwallowTouches(false);
    _infoBtn->addClickEventListener(
        [](host::Widget*) { host::UIManager::getInstance()->presentLayer(MonthCardLayer::create(), true); });
    _firstRewardBtn->setSwallowTouches(false);
    _firstRewardBtn->addClickEventListener([](host::Widget*) {
        host::UIManager::getInstance()->presentLayer(FirstRechargeLayer::create(), true);
    });

    // Both need the nodes bound above: the grid uses the scroll view and the anchor, the refresh
    // the day text.
    buildOffers();
    refreshUI();
}

void ShopLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &ShopLayer::onSocketReceived, K_SOCKET_RECHARGE_SHOP);
    Net_Add_Observer(this, &ShopLayer::onSocketReceived, K_SOCKET_RECEIVED_MONTH_CARD);
}

// Takes away both observers added in onEnter(), so a shop that has left the screen gets no further
// replies.
void ShopLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void ShopLayer::buildOffers() {
    const auto& offers = ShopSheetManager::getInstance()->getRechargeShopSheetVec();
    const int n = static_cast<int>(offers.size());
    // Integer division rounds the row count up, so a part-filled row counts whole: 7 offers give
    // (7 + 2) / 3 = 3 rows, 750 high.
    const double gridHeight = ((n + Count_In_Line - 1) / Count_In_Line) * kOfferSize;
    // A grid taller than the room above the anchor grows the content and lifts the anchor.
    const double y0 = _itemPosNode->getPositionY();
    double contentHeight = kContentHeight;
    // Cells hang down from the anchor, so its height is the room they have. If the anchor stood at
    // 600, a grid of 750 would grow the content by 150 to 1390 and lift the anchor to 750, which
    // puts the last row at 0. A grid that fits changes nothing.
    if (gridHeight > y0) {
        contentHeight = kContentHeight + gridHeight - y0;
        _itemPosNode->setPositionY(gridHeight);
    }
    _myScrollView->setInnerContainerSize({kContentWidth, contentHeight});

    for (int i = 1; i <= n; ++i) {
        auto cell = ShopCell::create();
        // The index starts at 1 here. Offer 5 gets column 4 % 3 = 1 and row 7 / 3 = 2, so it
        // stands at (250, -500); the first row is at -250, one cell height below the anchor.
        cell->setPosition(((i - 1) % Count_In_Line) * kOfferSize,
                          -((i + Count_In_Line - 1) / Count_In_Line) * kOfferSize);
        _itemPosNode->addChild(cell);
        // The cell keeps this raw pointer, while the sheet stays owned by the list it comes from.
        cell->setShopSheet(offers[i - 1].get());
    }
}

void ShopLayer::refreshUI() {
    const double end = ShopManager::getInstance()->getMonthCardEndTimePoint();
    const double now = host::UIManager::getInstance()->getCurrentTime();
    // Whole days only: 2.5 days left show as 2, and less than a day shows as 0. A card that has
    // ended, or an end time of 0, also gives 0 instead of a negative number.
    const double days = end > now ? std::floor((end - now) / kSecondsOfDay) : 0;
    _myDayText->setString(numberText(days) + "天");
}

void ShopLayer::onSocketReceived(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_RECHARGE_SHOP:
            // A successful purchase shows its items in the reward popup; otherwise a toast tells
            // the reason, with the general failure code standing in when the reply carries none.
            if (event.msg().succeeded())
                CommonRewardLayer::presentDropItemsOf(K_SOCKET_RECHARGE_SHOP);
            else
                G_ShowToastByReturnType(event.msg().ret().value_or(ServerReturn::Fail));
            break;
        case K_SOCKET_RECEIVED_MONTH_CARD:
            // The player state holds the new end already.
            refreshUI();
            break;
        default:
            break;
    }
}

}  // namespace harbor
