/*
 * Shows the achievement steps the manager selects and acts as the data source of its own table.
 * _achievedVec is a snapshot: the table's count and rows come from it, and it changes only in
 * onCreate and refreshLayer. A successful claim reply replaces the snapshot, reloads the table and
 * then presents the reward.
 */
#include "app/UI/Layers/AchievedLayer.h"

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AchievedManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/Cell_Achieved.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

constexpr const char* kRowName = "achieved_row";

}  // namespace

void AchievedLayer::onCreate() {
    baseLayer::onCreate();
    _tableViewNode = bindRequiredNode("_tableViewNode");
    setEnableTouch(false);
    // Filled before the table is made, since the table asks this layer for its count and rows.
    _achievedVec = AchievedManager::getInstance()->getShowAchievedSheetVec();
    _tableView = addTopDownTableView(this, *_tableViewNode, {kListWidth, kListHeight});
}

void AchievedLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &AchievedLayer::onSocketReceived, K_SOCKET_REQUEST_GET_ACHIEVED_REWARD);
}

void AchievedLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void AchievedLayer::refreshLayer() {
    _achievedVec = AchievedManager::getInstance()->getShowAchievedSheetVec();
    // Keeps the scroll position, so the list does not jump away from the row just claimed.
    reloadKeepingOffset(*_tableView);
}

void AchievedLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    // A reply without a code is reported as Error. Any failure leaves the list as it was and shows
    // no reward.
    if (!msg.succeeded()) return G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Error));
    refreshLayer();
    CommonRewardLayer::presentDropItemsOf(K_SOCKET_REQUEST_GET_ACHIEVED_REWARD);
}

ptrdiff_t AchievedLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_achievedVec.size());
}

host::Size AchievedLayer::cellSizeForTable(host::TableView*) {
    return {QuestRowCell::kRowWidth, QuestRowCell::kRowHeight};
}

std::shared_ptr<host::TableViewCell> AchievedLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    auto [cell, row] = dequeueQuestRow<Cell_Achieved>(*table, kRowName);
    // Cells are reused while scrolling, so the row is filled on every request, not just when it is
    // made. The index must lie within the snapshot, or at() throws.
    if (row) row->setAchievedSheet(_achievedVec.at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor
