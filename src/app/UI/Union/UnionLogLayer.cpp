/*
 * Shows a snapshot of the union log. onCreate() copies it once, and both the row count and the row
 * contents come from that copy, so they cannot disagree while the popup is open.
 */
#include "app/UI/Union/UnionLogLayer.h"

#include "app/Data/UnionManager.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Union/Cell_UnionLog.h"
#include "host/UIManager.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

void UnionLogLayer::onModuleLoad() {
    ScreenRegistry::add<UnionLogLayer>("UnionLogLayer");
}

void UnionLogLayer::onCreate() {
    // Copied before the base onCreate(), which loads the table; without a log table the list has
    // zero rows.
    if (const auto* logs = UnionManager::getInstance()->getUnionLogTable()) _logs = *logs;
    UnionListPopup::onCreate();
}

void UnionLogLayer::onBack() {
    host::UIManager::getInstance()->dismissLayer();
}

ptrdiff_t UnionLogLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_logs.size());
}

std::shared_ptr<host::TableViewCell> UnionLogLayer::tableCellAtIndex(host::TableView*, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell;
    // rowOf() sets `cell` as well as returning its row.
    rowOf<Cell_UnionLog>(cell, "log_row").setData(_logs.at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor
