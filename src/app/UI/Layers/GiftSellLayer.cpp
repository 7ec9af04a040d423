/*
 * Lets the player pick a count and sends the sale. setItemId fills the screen and sets the
 * picker's limit from the bag; after that the picker's callback keeps the total in step with the
 * chosen count. sell reads that count, sends the request and closes two screens without waiting
 * for the reply.
 */
#include "app/UI/Layers/GiftSellLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Used for two different rows, the piece itself and the currency it sells for, so the id in the
// assert message may be either.
const ItemSheet& itemRow(int itemId) {
    const ItemSheet* row = ItemConfigManager::getInstance()->getItemSheetByIdx(itemId);
    HARBOR_ASSERT(row != nullptr, "GiftSellLayer: no item row " + std::to_string(itemId));
    return *row;
}

}  // namespace

void GiftSellLayer::onCreate() {
    baseLayer::onCreate();
    // An outside tap closes this screen alone; the detail stays.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _closeButton = frame.closeButton;
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _countText = bindRequiredNode<host::Text>("_countText");
    _sellItemSpr = bindRequiredNode<host::Sprite>("_sellItemSpr");
    _priceText = bindRequiredNode<host::Text>("_priceText");
    _sellBtn = bindRequiredNode<host::Button>("_sellBtn");
    // The callback captures this layer, which owns the picker, and runs refreshSellMoneyUI.
    _picker.bind(*this, [this] { refreshSellMoneyUI(); });
    onButtonRelease(*_sellBtn, [this] { sell(); });
}

void GiftSellLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void GiftSellLayer::setItemId(int id) {
    _itemId = id;
    const EquipmentSheet* equipment = EquipmentSheetManager::getInstance()->getEquipmentSheet(id);
    HARBOR_ASSERT(equipment != nullptr, "GiftSellLayer: no equipment row " + std::to_string(id));
    _iconSpr->setSpriteFrame(equipment->_pic);
    const ItemSheet& item = itemRow(id);
    _nameText->setString(TLocalizedString(item._name));
    G_SetTextColorByQuality(*_nameText, item._quality, 3);
    // The price of one piece, set before the picker is touched because refreshSellMoneyUI
    // multiplies by it.
    _price = item._sellItemCount;
    // The currency is an item too, so its icon comes from its own row, which must exist.
    _sellItemSpr->setSpriteFrame(itemRow(item._sellItemId)._icon);
    _priceText->setString(FormatCountText(_price));

    const double held = GameItemManager::getInstance()->getItemCount(id);
    _countText->setString("x" + FormatCountText(held));
    // The limit is set before the count, so the choice of 1 is made against this piece's stock.
    // The bag count is a double, and the cast drops any fraction.
    _picker.setMaxCount(static_cast<int>(held));
    _picker.setChooseCount(1);
}

void GiftSellLayer::refreshSellMoneyUI() {
    // A unit price of 50 with 3 chosen shows 150.
    _priceText->setString(FormatCountText(_price * _picker.getChooseCount()));
}

// No check of its own: the server decides, and the bag beneath shows its answer.
void GiftSellLayer::sell() {
    // The id and count are read before anything closes, because a dismissal may release this
    // layer. The first dismissLayer closes this screen and the second closes the detail beneath
    // it, so nothing else may be presented in between.
    GameNetManager::getInstance()->requestSellItem(_itemId, _picker.getChooseCount());
    host::UIManager::getInstance()->dismissLayer();
    host::UIManager::getInstance()->dismissLayer();
}

}  // namespace harbor
