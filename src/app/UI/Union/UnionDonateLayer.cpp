/*
 * Shows one row for each donation option in the sheet and answers the donate replies. A reply
 * passes through onSocketReceived, which either shows a toast or redraws the rows and then
 * presents the items dropped.
 */
#include "app/UI/Union/UnionDonateLayer.h"

#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Union/Cell_UnionDonate.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

void UnionDonateLayer::onModuleLoad() {
    ScreenRegistry::add<UnionDonateLayer>("UnionDonateLayer");
}

void UnionDonateLayer::onEnter() {
    UnionListPopup::onEnter();
    Net_Add_Observer(this, &UnionDonateLayer::onSocketReceived, K_SOCKET_UNION_DONATE);
}

void UnionDonateLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    // A failure leaves the list as it is and ends here, before any reward is presented. A reply
    // without a return code is reported as the general Error.
    if (!msg.succeeded()) return G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Error));
    reloadInPlace();
    CommonRewardLayer::presentDropItemsOf(K_SOCKET_UNION_DONATE);
}

ptrdiff_t UnionDonateLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(UnionSheetManager::getInstance()->getUnionDonateSheetTab().size());
}

std::shared_ptr<host::TableViewCell> UnionDonateLayer::tableCellAtIndex(host::TableView*, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell;
    const auto& options = UnionSheetManager::getInstance()->getUnionDonateSheetTab();
    // The row gets the sheet's own record by reference; `idx` is its position in the sheet list,
    // counted from 0.
    rowOf<Cell_UnionDonate>(cell, "donate_row").setDonateSheet(*options.at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor
