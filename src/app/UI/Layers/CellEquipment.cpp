/*
 * Fills one slot cell in one of several ways and lets the fields set then steer the tap.
 * setItemData stores the data, attaches the tap handler and draws through showCount and showItem
 * or showEmpty; setBaseItemId and setInEquipmentBag mark the cell for onTapped. onTapped tests the
 * adviser guid first, then the compose piece, and opens a screen, sends the put-on request or
 * shows a toast. setAdviserData is a separate route that draws a head and attaches no handler.
 */
#include "app/UI/Layers/CellEquipment.h"

#include <string>

#include "app/Data/AdviserManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/GameNetManager.h"
#include "app/NumberText.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/GiftDetailUI.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "app/UI/Layers/QualityLook.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr const char* kEmptyAdviserFrame = "daojudi_0_0.png";

// Logs an unknown id and returns null, so callers have to test the result.
const ItemSheet* itemSheet(int itemId) {
    const ItemSheet* sheet = ItemConfigManager::getInstance()->getItemSheetByIdx(itemId);
    if (!sheet) host::log("CellEquipment: no item " + std::to_string(itemId) + " in the item table");
    return sheet;
}

}  // namespace

void CellEquipment::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _addSpr = bindRequiredNode<host::Sprite>("_addSpr");
    _countText = bindRequiredNode<host::Text>("_countText");
    _starPosNode = bindRequiredNode("_starPosNode");

    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // The layout's own x, read before any stars are drawn, since each later draw passes it to
    // showQualityStars.
    _starPosX = _starPosNode->getPositionX();
    _infoBtn->setTouchEnabled(true);
    // Touches also go on to what lies below, so a list can still be dragged by its cells.
    _infoBtn->setSwallowTouches(false);
    // Persistent: a list's rows are taken out and put back as it scrolls.
    _moveWatch.install(_scaleNode, true);
}

void CellEquipment::setItemData(const ItemData& data) {
    _itemId = data.itemId;
    _count = data.count;
    _adviserGuid = data.adviserGuid;
    _equipmentType = data.equipmentType;
    _infoBtn->addTouchEventListener([this](host::Widget*, host::Widget::TouchEventType type) {
        if (type == host::Widget::TouchEventType::Ended) onTapped();
    });
    showCount();
    // Stars of the previous item go first, because showEmpty adds none and would leave them
    // standing.
    _starPosNode->removeAllChildren();
    if (_itemId > 0)
        showItem();
    else
        showEmpty();
}

void CellEquipment::showCount() {
    // The optional is tested before it is read; a missing count and a count of 0 both hide the
    // text.
    const bool shown = _adviserGuid <= 0 && _count && *_count > 0;
    _countText->setVisible(shown);
    if (shown) _countText->setString("x" + FormatCountText(*_count));
}

// An item the tables lack is logged and drawn as an empty place.
void CellEquipment::showItem() {
    const ItemSheet* sheet = itemSheet(_itemId);
    if (!sheet) {
        showEmpty();
        return;
    }
    _addSpr->setVisible(false);
    _iconSpr->setVisible(true);
    _iconSpr->setSpriteFrame(sheet->_icon);
    setFrame(qualityFrameName(sheet->_quality));
    showQualityStars(*_starPosNode, _starPosX, sheet->_quality);
}

// A compose place keeps the frame of the piece being composed.
void CellEquipment::showEmpty() {
    _addSpr->setVisible(true);
    _iconSpr->setVisible(false);
    if (_adviserGuid > 0) setFrame(kEmptyAdviserFrame);
}

void CellEquipment::setFrame(const std::string& frameName) {
    _infoBtn->loadTextures(frameName, frameName, "", host::TextureResType::Plist);
}

void CellEquipment::setBaseItemId(int itemId) {
    _composeBaseItemId = itemId;
    if (const ItemSheet* sheet = itemSheet(itemId)) setFrame(qualityFrameName(sheet->_quality));
}

void CellEquipment::setAdviserData(int groundIdx, int adviserGuid) {
    _countText->setVisible(false);
    _groundIdx = groundIdx;
    _adviserGuid = adviserGuid;
    const MyAdviserData* adviser =
        adviserGuid > 0 ? AdviserManager::getInstance()->getMyAdviserData(adviserGuid) : nullptr;
    // row ends up null for guid 0, for an adviser the player does not own and for one without a
    // table row. All three show the add sign, and only guid 0 goes unlogged.
    const AdviserSheet* row =
        adviser ? AdviserSheetManager::getInstance()->getAdviserSheetById(adviser->_adviserId) : nullptr;
    if (adviserGuid > 0 && !row)
        host::log("CellEquipment: adviser " + std::to_string(adviserGuid) +
                  " is not one the player owns; its place shows the add sign");
    _addSpr->setVisible(row == nullptr);
    _iconSpr->setVisible(row != nullptr);
    if (row) _iconSpr->setSpriteFrame(row->_headIcon);
}

void CellEquipment::setAllScele(double scale) {
    // Only the inner node is scaled, so the cell's own content size stays that of the layout.
    _scaleNode->setScale(scale);
}

void CellEquipment::onTapped() {
    playButtonSound();
    // The sound has already played by now, so a disabled cell still clicks but goes no further.
    if (_moveWatch.isMoved() || !_btnEnabled) return;
    if (_adviserGuid > 0) {
        if (_bInEquipmentBag)
            putOn();
        else if (_itemId > 0)
            presentDetail(false);
        else
            presentPicker();
        return;
    }
    if (_composeBaseItemId <= 0) return;
    if (_itemId > 0)
        presentDetail(true);
    else
        host::UIManager::getInstance()->showToast("装备不足，去获取");
}

// The picker closes at once; the adviser screens follow the reply.
void CellEquipment::putOn() {
    // Sent first, because the dismissal may take this cell away together with the picker it sits
    // in.
    GameNetManager::getInstance()->requestPutOnEquipment(_adviserGuid, _itemId);
    host::UIManager::getInstance()->dismissLayer();
}

void CellEquipment::presentDetail(bool justShowInfo) {
    std::shared_ptr<baseLayer> layer = ScreenRegistry::create("GiftDetailLayer");
    if (!layer) return;
    host::UIManager::getInstance()->presentLayer(layer, true);
    // The registry hands back the base type, so the cast finds out whether the screen can take an
    // item.
    auto* detail = dynamic_cast<GiftDetailUI*>(layer.get());
    if (!detail) {
        host::log("CellEquipment: GiftDetailLayer cannot be filled");
        return;
    }
    detail->setItemData(_itemId, justShowInfo ? 0 : _adviserGuid);
    if (justShowInfo) detail->setJustShowInfo();
}

void CellEquipment::presentPicker() {
    auto picker = PopChooseEquipmentLayer::create();
    picker->setEquipmentData(_equipmentType, _adviserGuid);
    host::UIManager::getInstance()->presentLayer(picker);
}

}  // namespace harbor
