/*
 * Lists the applicants straight from the union state, without a copy of its own. Entering
 * subscribes to the accept and refuse replies, and both lead to the same full reload, which asks
 * again for the count and the rows.
 */
#include "app/UI/Union/UnionApplyListLayer.h"

#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Union/Cell_UnionApplyer.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

void UnionApplyListLayer::onModuleLoad() {
    ScreenRegistry::add<UnionApplyListLayer>("UnionApplyListLayer");
}

void UnionApplyListLayer::onEnter() {
    UnionListPopup::onEnter();
    Net_Add_Observer(this, &UnionApplyListLayer::onSocketReceived, K_SOCKET_BE_AGREED_JOIN_UNION);
    Net_Add_Observer(this, &UnionApplyListLayer::onSocketReceived, K_SOCKET_UNION_REFUSE_JOIN_REQUEST);
}

// Whatever the answer, the list shows what the union state holds now, from the top.
void UnionApplyListLayer::onSocketReceived(const MessageEvent&) {
    _tableView->reloadData();
}

const std::vector<UnionMemberConfig>& UnionApplyListLayer::applicants() const {
    // Static, so that the reference returned without union data stays valid after the call.
    static const std::vector<UnionMemberConfig> none;
    const auto* list = UnionManager::getInstance()->getMyUnionApplyerList();
    return list ? *list : none;
}

ptrdiff_t UnionApplyListLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(applicants().size());
}

std::shared_ptr<host::TableViewCell> UnionApplyListLayer::tableCellAtIndex(host::TableView*, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell;
    // Count and row read the same list, so `idx` fits as long as the table is reloaded after the
    // list changes; at() throws on an index past the end.
    rowOf<Cell_UnionApplyer>(cell, "applyer_row").setApplyerData(applicants().at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor
