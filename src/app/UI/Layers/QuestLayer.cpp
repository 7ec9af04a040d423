/*
 * Draws daily quest progress as a bar with boxes and a sorted list. onCreate() builds both from
 * the quest sheets. While the layer is entered, socket events re-sort the list and refresh the
 * boxes and the bar. _taskSheetVec links the two halves of the list: sortTaskSheet() fills it, and
 * the table's data source methods read it by index.
 */
#include "app/UI/Layers/QuestLayer.h"

#include <algorithm>
#include <cmath>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/QuestManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/Cell_Quest.h"
#include "app/UI/Layers/Cell_TaskBox.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/QuestRowCell.h"
#include "host/Log.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

constexpr const char* kRowName = "quest_row";

// Compares the progress counted for the row's condition type with the row's target; reaching it
// exactly is enough.
bool complete(const DailyQuestSheet& row) {
    return QuestManager::getInstance()->getMyQuestProgress(row._conditionType) >= row._conditionValue;
}

}  // namespace

void QuestLayer::onCreate() {
    baseLayer::onCreate();
    _progressBgSpr = bindRequiredNode<host::Sprite>("_progressBgSpr");
    _allBoxNode = bindRequiredNode("_allBoxNode");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    setEnableTouch(false);

    // The bar has to exist before initAllBox(), which ends by setting its percentage.
    auto bar = makeLeftFillBar("jindu_3_1.png");
    bar->setAnchorPoint({0, 0});
    _progressBar = bar.get();
    _progressBgSpr->addChild(bar);

    // The list loads once the order is known.
    initAllBox();
    // Sorts directly instead of through refreshLayer(), because that would reload a table that is
    // not made yet.
    sortTaskSheet();
    _tableView = addTopDownTableView(this, *_tableViewNode, {kListWidth, kListHeight});
}

void QuestLayer::onEnter() {
    baseLayer::onEnter();
    // Both events share one handler, which tells them apart by actionId. onExit() removes the
    // observer again.
    Net_Add_Observer(this, &QuestLayer::onSocketReceived, K_SOCKET_RECEIVED_QUEST_PROGRESS);
    Net_Add_Observer(this, &QuestLayer::onSocketReceived, K_SOCKET_REQUEST_GET_QUEST_REWARD);
}

void QuestLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void QuestLayer::sortTaskSheet() {
    const auto& daily = QuestSheetManager::getInstance()->getAllDailyQuestSheetMap();
    std::vector<SheetPtr<DailyQuestSheet>> claimable, inProgress, claimed;
    // Quest ids are expected to run from 1 without a gap: with rows 1, 2 and 4 the walk stops at 3
    // and row 4 is not listed.
    for (int id = 1;; ++id) {
        auto it = daily.find(id);
        if (it == daily.end() || !it->second) break;
        const DailyQuestSheet& row = *it->second;
        // The claimed mark is looked up only for a completed quest; an incomplete one counts as in
        // progress whatever that mark says.
        if (!complete(row))
            inProgress.push_back(it->second);
        else if (QuestManager::getInstance()->bHaveGotTaskReward(row._questId, row._stepIdx))
            claimed.push_back(it->second);
        else
            claimable.push_back(it->second);
    }
    // Each group was filled in ascending id, and joining them keeps that order. If 1 is claimed, 2
    // is in progress and 3 is claimable, the list reads 3, 2, 1.
    _taskSheetVec = std::move(claimable);
    _taskSheetVec.insert(_taskSheetVec.end(), inProgress.begin(), inProgress.end());
    _taskSheetVec.insert(_taskSheetVec.end(), claimed.begin(), claimed.end());
}

void QuestLayer::refreshLayer() {
    sortTaskSheet();
    // Keeps the scroll position, so a progress push does not throw the player back to the top.
    reloadKeepingOffset(*_tableView);
}

void QuestLayer::initAllBox() {
    _sumQuestSheetTab = QuestSheetManager::getInstance()->getSumQuestSheetTab();
    // The last box row sets the scale of the whole bar; it is null when there are no box rows.
    _sumQuestMaxSheet = _sumQuestSheetTab.empty() ? nullptr : _sumQuestSheetTab.back();
    if (_sumQuestSheetTab.empty()) host::log("QuestLayer: the daily table has no box rows");
    const size_t n = _sumQuestSheetTab.size();
    // The bar's width is shared equally among the boxes, rounded up. A width of 600 with 5 boxes
    // gives a step of 120 and boxes at x = 60, 180, 300, 420 and 540.
    const double step = n ? std::ceil(_progressBgSpr->getContentSize().width / static_cast<double>(n)) : 0;
    for (size_t i = 0; i < n; ++i) {
        auto box = Cell_TaskBox::create();
        box->setPosition({static_cast<double>(i + 1) * step - kBoxInsetX, kBoxOffsetY});
        box->setQuestSheet(_sumQuestSheetTab[i]);
        // Plain pointers for the refreshes; the boxes themselves are held as children of
        // _allBoxNode.
        _boxObjTab.push_back(box.get());
        _allBoxNode->addChild(box);
    }
    refreshAllBox();
}

void QuestLayer::refreshAllBox() {
    for (Cell_TaskBox* box : _boxObjTab) box->refreshProgress();
    double percent = 0;
    if (_sumQuestMaxSheet) {
        const double p = QuestManager::getInstance()->getMyQuestProgress(_sumQuestMaxSheet->_conditionType);
        const double target = _sumQuestMaxSheet->_conditionValue;
        // Rounding up makes the first progress visible: 1 of 300 shows 1 %. Progress past the
        // target stays at 100, and a target of 0 or less fills the bar without dividing.
        percent = target > 0 ? std::min(std::ceil(p * 100 / target), 100.0) : 100;
    }
    _progressBar->setPercentage(percent);
}

void QuestLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    // A refused claim shows its reason, or the general error if the reply has none, and leaves the
    // list as it is. Progress pushes are not tested for success.
    if (event.actionId == K_SOCKET_REQUEST_GET_QUEST_REWARD && !msg.succeeded()) {
        G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Error));
        return;
    }
    refreshLayer();
    refreshAllBox();
    // The rewards are presented after the redraw, and only for a claim reply.
    if (event.actionId == K_SOCKET_REQUEST_GET_QUEST_REWARD)
        CommonRewardLayer::presentDropItemsOf(K_SOCKET_REQUEST_GET_QUEST_REWARD);
}

ptrdiff_t QuestLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_taskSheetVec.size());
}

host::Size QuestLayer::cellSizeForTable(host::TableView*) {
    return {QuestRowCell::kRowWidth, QuestRowCell::kRowHeight};
}

std::shared_ptr<host::TableViewCell> QuestLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    auto [cell, row] = dequeueQuestRow<Cell_Quest>(*table, kRowName);
    // The sheet is set on each request, because a reused holder still shows the quest of its
    // former index.
    if (row) row->setTaskSheet(_taskSheetVec.at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor
