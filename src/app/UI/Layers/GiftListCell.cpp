/*
 * Shows one bag piece and opens its detail when tapped. The list calls setItemId again whenever it
 * reuses a cell, so all that is shown must follow from that call. The tap handler then relies on
 * the stored id and on the move watch to tell a tap from a scroll.
 */
#include "app/UI/Layers/GiftListCell.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/GiftDetailLayer.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void GiftListCell::onCreate() {
    baseLayer::onCreate();
    // The slot cell holds nodes of the same names: bind ours first.
    _scaleNode = bindRequiredNode("_scaleNode");
    _equPosNode = bindRequiredNode("_equPosNode");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");

    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _cellEquipment = CellEquipment::create();
    // The inner cell's button is turned off so that _infoBtn alone handles the tap.
    _cellEquipment->setCellBtnEnable(false);
    _equPosNode->addChild(_cellEquipment);

    // Persistent: the list takes its rows out and puts them back as it scrolls.
    _moveWatch.install(_scaleNode, true);
    _infoBtn->setTouchEnabled(true);
    // Touches pass on to the list, so a drag that starts on a cell can still scroll it.
    _infoBtn->setSwallowTouches(false);
    onButtonRelease(*_infoBtn, [this] { onTapped(); });
}

void GiftListCell::setItemId(int id) {
    // Stored even when it is 0, so a hidden cell does not keep the id of the piece it showed
    // before.
    _itemId = id;
    if (id <= 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    _cellEquipment->setItemData({id, GameItemManager::getInstance()->getItemCount(id), 0});
    const ItemSheet* sheet = ItemConfigManager::getInstance()->getItemSheetByIdx(id);
    HARBOR_ASSERT(sheet != nullptr, "GiftListCell: no item " + std::to_string(id) + " in the item table");
    _nameText->setString(TLocalizedString(sheet->_name));
    G_SetTextColorByQuality(*_nameText, sheet->_quality, 3);
}

void GiftListCell::onTapped() {
    if (_moveWatch.isMoved() || _itemId <= 0) return;
    auto detail = GiftDetailLayer::create();
    host::UIManager::getInstance()->presentLayer(detail, true);
    // Adviser guid 0 marks a bag piece, so the detail offers compose and sell.
    detail->setItemData(_itemId, 0);
}

}  // namespace harbor
