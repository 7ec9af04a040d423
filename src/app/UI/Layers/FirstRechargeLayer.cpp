/*
 * Shows what one configured gift contains. After onCreate has bound the frame, showGiftItems
 * follows a chain through three tables: a global setting names the gift item, the item names its
 * drop, and the drop's rows name the items and counts. Each link is asserted, so a gap in the
 * tables shows up when the popup is created. Both buttons run the same dismissal.
 */
#include "app/UI/Layers/FirstRechargeLayer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"

namespace harbor {

void FirstRechargeLayer::onCreate() {
    baseLayer::onCreate();
    auto close = [] { host::UIManager::getInstance()->dismissLayer(); };
    PopupFrame frame = PopupFrame::bind(*this, 0.5, close, false);
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    HARBOR_ASSERT(_touchNode && _bgImg && _blueBgImg && _closeButton && _ACT_CenterNode,
                  "FirstRechargeLayer: the layout lacks a node of the popup frame");
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _rechargeBtn = bindRequiredNode<host::Button>("_rechargeBtn");
    // Payment is not the client's: the button only closes the preview.
    _rechargeBtn->addClickEventListener([close](host::Widget*) { close(); });
    showGiftItems();
}

void FirstRechargeLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

// Meant to run once per popup: it adds cells without removing earlier ones, and the closing shift
// starts from the node's current x, so a second run would move the row again.
void FirstRechargeLayer::showGiftItems() {
    std::optional<double> gift =
        GlobalValueSheetManager::getInstance()->getGlobalValue(EGlobalValueType::GVT_FirstRecharge);
    HARBOR_ASSERT(gift.has_value(), "FirstRechargeLayer: the settings table names no first-recharge gift");
    // Settings are stored as doubles, while the item table is looked up by whole ids.
    _giftItemId = static_cast<int>(*gift);
    std::optional<int> dropId = ItemConfigManager::getInstance()->getGiftDropId(_giftItemId);
    HARBOR_ASSERT(dropId.has_value(),
                  "FirstRechargeLayer: gift " + std::to_string(_giftItemId) + " has no drop");
    const auto* rows = DropConfigManager::getInstance()->getDropSheetVec(*dropId);
    HARBOR_ASSERT(rows != nullptr, "FirstRechargeLayer: drop " + std::to_string(*dropId) + " has no rows");

    // Rows beyond kShownItems are left out, and a shorter drop shows just what it has.
    const int shown = std::min(static_cast<int>(rows->size()), kShownItems);
    for (int i = 1; i <= shown; ++i) {
        const auto& row = (*rows)[i - 1];
        auto cell = ItemCell::create();
        // Cells stand at 0, 200 and 400. The shift after the loop moves the node left by 100 for
        // each gap, so three cells move by 200 and the middle one lands on the anchor; two move by
        // 100 and a single one stays.
        cell->setPosition((i - 1) * kItemStep, 0);
        _itemPosNode->addChild(cell);
        cell->setItemIdAndCount(row->_itemId, row->_itemCount);
        cell->setSwallowTouchEnabled(true);
    }
    // Centres the row on the anchor's place in the layout.
    _itemPosNode->setPositionX(_itemPosNode->getPositionX() - kItemStep / 2 * (shown - 1));
}

}  // namespace harbor
