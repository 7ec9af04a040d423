/*
 * Fills the month-card popup once, on creation, from two tables: the month-card row gives the
 * benefit texts and a shop id, and that id leads to the offer holding the price. The recharge
 * button sends a request for the same id, so the price shown and the offer bought belong together.
 * Missing table rows or layout nodes are caught by assertions.
 */
#include "app/UI/Layers/MonthCardLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/ConfigSheet/MonthCardSheet.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void MonthCardLayer::onCreate() {
    baseLayer::onCreate();
    PopupFrame frame = PopupFrame::bind(
        *this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); }, false);
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    // Checked together before the rest of the set-up, so an incomplete layout is reported here and
    // not at a later use.
    HARBOR_ASSERT(_touchNode && _bgImg && _blueBgImg && _closeButton && _ACT_CenterNode,
                  "MonthCardLayer: the layout lacks a node of the popup frame");
    _rechargeBtn = bindRequiredNode<host::Button>("_rechargeBtn");
    _priceText = bindRequiredNode<host::Text>("_priceText");
    bindNodeArrayByName("_desText", _desText);

    ShopSheetManager* shop = ShopSheetManager::getInstance();
    _monthCardSheet = shop->getMonthCardSheet();
    HARBOR_ASSERT(_monthCardSheet != nullptr, "MonthCardLayer: the month-card table has no row");
    const int shopId = _monthCardSheet->_shopId;
    // Its price stands in the mall table, listed in the shop or not.
    const RechargeShopSheet* offer = shop->getRechargeShopSheetByShopId(shopId);
    HARBOR_ASSERT(offer != nullptr,
                  "MonthCardLayer: no mall offer " + std::to_string(shopId) + " for the month card");
    _priceText->setString("¥ " + numberText(offer->_costItemCount));
    // Entry 0 goes to text 1, since the node array counts from 1. The layout needs at least as
    // many texts as the row has entries; extra ones keep what the layout gave them.
    for (size_t i = 0; i < _monthCardSheet->_desTab.size(); ++i) {
        host::Text* text = nodeAt(_desText, static_cast<int>(i) + 1);
        HARBOR_ASSERT(text != nullptr,
                      "MonthCardLayer: the layout lacks benefit text " + std::to_string(i + 1));
        text->setString(TLocalizedString(_monthCardSheet->_desTab[i]));
    }
    // The shop beneath shows what came of it; the popup stays.
    _rechargeBtn->addClickEventListener(
        [shopId](host::Widget*) { GameNetManager::getInstance()->requestRmbRecharge(shopId); });
}

// The entrance animation starts here rather than in onCreate(), once the layer is in the scene.
void MonthCardLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

}  // namespace harbor
