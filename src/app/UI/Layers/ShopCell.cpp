/*
 * Shows one shop offer and turns a tap on it into a purchase request. setShopSheet() fills the
 * cell and keeps the sheet, whose _shopId onInfoClicked() later sends. The reply is not handled
 * here.
 */
#include "app/UI/Layers/ShopCell.h"

#include "app/ConfigSheet/RechargeShopSheet.h"
#include "app/GameNetManager.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/SoundHelper.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void ShopCell::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _priceText = bindRequiredNode<host::Text>("_priceText");
    _itemCountText = bindRequiredNode<host::Text>("_itemCountText");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");

    setContentSize(getResourceNode()->getContentSize());
    // The shop's list beneath must still scroll.
    setEnableTouch(false);
    _infoBtn->setSwallowTouches(false);
    _infoBtn->addClickEventListener([this](host::Widget*) { onInfoClicked(); });
    // The button does not swallow touches, so a drag of the list can also end as a click on it;
    // this watch lets onInfoClicked() tell the two apart.
    _isModed.install(_scaleNode);
}

void ShopCell::setShopSheet(const RechargeShopSheet* sheet) {
    // Only the pointer is kept, so the sheet must outlive the cell or be replaced first.
    _shopSheet = sheet;
    setVisible(sheet != nullptr);
    if (!sheet) return;
    // An offer without its own picture falls back to that of the item it gives.
    _iconSpr->setSpriteFrame(sheet->hasOwnIcon() ? sheet->_iconStr : getItemPic(sheet->_itemId));
    _priceText->setString("¥  " + numberText(sheet->_costItemCount));
    _itemCountText->setString("x" + numberText(sheet->_itemCount));
}

void ShopCell::onInfoClicked() {
    playButtonSound();
    // No confirmation: each tap is one purchase request, decided by the server.
    if (_isModed.isMoved() || !_shopSheet) return;
    GameNetManager::getInstance()->requestRmbRecharge(_shopSheet->_shopId);
}

}  // namespace harbor
