/*
 * Offers one item for donation and sends the request when the player holds enough. setDonateSheet
 * stores the item and amount that refreshCell and the button handler work from, so it has to come
 * first. refreshCell can then be called alone once the donation record changes.
 */
#include "app/UI/Union/Cell_UnionDonate.h"

#include "app/Data/GameItemManager.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/NumberText.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_UnionDonate::onCreate() {
    baseLayer::onCreate();
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _donateCountText = bindRequiredNode<host::Text>("_donateCountText");
    _myCountText = bindRequiredNode<host::Text>("_myCountText");
    _donateBtn = bindRequiredNode<host::Button>("_donateBtn");
    _btnText = bindRequiredNode<host::Text>("_btnText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _donateBtn->setSwallowTouches(false);
    onButtonRelease(*_donateBtn, [this] { onDonatePressed(); });

    auto item = ItemCell::create();
    item->setItemScale(kItemScale);
    item->setSwallowTouchEnabled(false);
    // A plain pointer for later refills; the cell itself is handed to _itemPosNode as a child.
    _itemCell = item.get();
    _itemPosNode->addChild(item);
}

void Cell_UnionDonate::setDonateSheet(const UnionDonateSheet& option) {
    _itemId = option._itemId;
    _itemCount = option._itemCount;
    // Count 0: the icon alone.
    _itemCell->setItemIdAndCount(_itemId, 0);
    _donateCountText->setString(FormatCountText(_itemCount));
    // The held amount is written only here; refreshCell leaves it as it is.
    _myCountText->setString(FormatCountText(GameItemManager::getInstance()->getItemCount(_itemId)));
    refreshCell();
}

void Cell_UnionDonate::refreshCell() {
    const bool given = UnionManager::getInstance()->getDonateRecordByItemId(_itemId);
    _donateBtn->setEnabled(!given);
    _btnText->setString(given ? "已捐献" : "捐献");
}

void Cell_UnionDonate::onDonatePressed() const {
    // Counts the items afresh at the press, not from the label. For an amount of 100, holding 99
    // gives the toast and holding exactly 100 goes through.
    if (GameItemManager::getInstance()->getItemCount(_itemId) < _itemCount)
        return host::UIManager::getInstance()->showToast("材料不足");
    // Only the item id is sent, not the amount. The button keeps its state until refreshCell next
    // reads the record.
    GameNetManager::getInstance()->requestUnionDonate(_itemId);
}

}  // namespace harbor
