/*
 * Draws one market offer and sends its trade request. The screen sets _goodsIdx and _isForSell,
 * then calls initSheet(), which has to come before setupUI() and isSoldOut() because both read
 * through _shopSheet. setupUI() looks the item up, arranges the nodes for buying or selling and
 * sets the overlay from the trade counts in ShopManager. Between onEnter() and onExit() the cell
 * listens for trade replies and runs setupUI() again.
 */
#include "app/UI/Market/MarketGoodsCell.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/ShopManager.h"
#include "app/GameNetManager.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Layers/QualityLook.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr double kCurrencyScale = 0.4;

}  // namespace

void MarketGoodsCell::onCreate() {
    baseLayer::onCreate();
    _bgSprite = bindRequiredNode<host::Sprite>("_bgSprite");
    _iconSprite = bindRequiredNode<host::Sprite>("_iconSprite");
    _countText = bindRequiredNode<host::Text>("_countText");
    _priceButton = bindRequiredNode<host::Button>("_priceButton");
    _priceText = bindRequiredNode<host::Text>("_priceText");
    _coinSprite = bindRequiredNode<host::Sprite>("_coinSprite");
    _sellText = bindRequiredNode<host::Text>("_sellText");
    _topNode = bindRequiredNode("_topNode");
    _topCoinSprite = bindRequiredNode<host::Sprite>("_topCoinSprite");
    _topPriceText = bindRequiredNode<host::Text>("_topPriceText");
    _lockNode = bindRequiredNode("_lockNode");

    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _coinSprite->setScale(kCurrencyScale);
    _topCoinSprite->setScale(kCurrencyScale);
    // No check of the sold-out state or of the player's items: the server decides the trade.
    _priceButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        // _goodsIdx is read at the click, not when the listener is made, so the value the screen
        // sets after onCreate() is the one sent.
        GameNetManager::getInstance()->requestBuyShopItem(_goodsIdx, 1);
    });
}

void MarketGoodsCell::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &MarketGoodsCell::onSocketReceived, K_SOCKET_SHOP_BUY);
}

void MarketGoodsCell::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void MarketGoodsCell::initSheet() {
    _shopSheet = ShopSheetManager::getInstance()->getShopSheetById(_goodsIdx);
    HARBOR_ASSERT(_shopSheet != nullptr, "MarketGoodsCell: no offer " + std::to_string(_goodsIdx));
}

// Buy and sell trades are counted apart, so the list the cell belongs to picks the counter.
bool MarketGoodsCell::isSoldOut() const {
    const ShopManager& records = *ShopManager::getInstance();
    const int count =
        _isForSell ? records.getSellRecordCount(_goodsIdx) : records.getBuyRecordCount(_goodsIdx);
    return _shopSheet->isSoldOut(count);
}

void MarketGoodsCell::setupUI() {
    const ShopSheet& offer = *_shopSheet;
    _itemSheet = ItemConfigManager::getInstance()->getItemSheetByIdx(offer._itemId);
    HARBOR_ASSERT(_itemSheet != nullptr, "MarketGoodsCell: offer " + std::to_string(offer._shopId) +
                                             " names item " + std::to_string(offer._itemId) +
                                             ", which the item table lacks");
    _bgSprite->setSpriteFrame(qualityFrameName(_itemSheet->_quality));

    // Buying, the goods are the big picture; selling, they go on top and the pay is the big one.
    _topNode->setVisible(_isForSell);
    // Every switch is set for both cases, so the result does not depend on what the layout or an
    // earlier call left visible.
    _sellText->setVisible(_isForSell);
    _priceText->setVisible(!_isForSell);
    _coinSprite->setVisible(!_isForSell);
    // An offer of 10 items against 50 of the other item shows, when selling, 10 on top and x50
    // below; when buying, x10 with the picture and 50 as the price.
    if (_isForSell) {
        _topCoinSprite->setSpriteFrame(_itemSheet->_icon);
        _topPriceText->setString(numberText(offer._itemCount));
        _iconSprite->setSpriteFrame(getItemPic(offer._costItemId));
        _countText->setString("x" + numberText(offer._realPrice));
    } else {
        _iconSprite->setSpriteFrame(_itemSheet->_icon);
        _countText->setString("x" + numberText(offer._itemCount));
        _priceText->setString(numberText(offer._realPrice));
        _coinSprite->setSpriteFrame(getItemPic(offer._costItemId));
    }
    // Worked out anew on every call, so the overlay can also go away once the trade count is below
    // the limit again.
    _lockNode->setVisible(isSoldOut());
}

// The reply is not matched against _goodsIdx: a trade of one offer redraws every cell that is
// listening.
void MarketGoodsCell::onSocketReceived(const MessageEvent& event) {
    // Whatever the result: the trade's records came before the reply.
    if (event.actionId == K_SOCKET_SHOP_BUY) setupUI();
}

}  // namespace harbor
