/*
 * Reads three tables into maps nested two keys deep and answers lookups that need both keys. The
 * readers share no data, so each table can be reloaded without touching the other two. Each reader
 * clears its map first and hands it to a SheetLoad that lives until the reader returns, so all the
 * loadSlot calls happen within that span.
 */
#include "app/SheetManager/GroundConfigManager.h"

namespace harbor {

void GroundConfigManager::reloadGroundSheet() {
    _groundSheetMap.clear();
    const SheetLoad load(_groundSheetMap);
    readSheets<GroundSheet>("C_ground.t1", 6, SheetCheck::Width, [&](std::shared_ptr<GroundSheet> sheet) {
        // Both keys are read before the pointer is emptied, since std::move is only a cast and the
        // move itself happens in the assignment. A second row for period 2, ground 5 replaces the
        // first.
        _groundSheetMap.loadSlot(sheet->_periodIdx).loadSlot(sheet->_groundIdx) = std::move(sheet);
    });
}

void GroundConfigManager::reloadGroundBuySheet() {
    _groundBuySheetMap.clear();
    const SheetLoad load(_groundBuySheetMap);
    readSheets<GroundBuySheet>(
        "C_ground_buy.t1", 9, SheetCheck::Width, [&](std::shared_ptr<GroundBuySheet> sheet) {
            _groundBuySheetMap.loadSlot(sheet->_groundIdx).loadSlot(sheet->_stepIdx) = std::move(sheet);
        });
}

void GroundConfigManager::reloadGroundDialogSheet() {
    _groundDialogSheetMap.clear();
    const SheetLoad load(_groundDialogSheetMap);
    readSheets<GroundDialogSheet>(
        "C_dialog.t1", 5, SheetCheck::Width, [&](std::shared_ptr<GroundDialogSheet> sheet) {
            // Dialog id is the outer key and round the inner one, the same order in which the
            // lookup below takes them.
            _groundDialogSheetMap.loadSlot(sheet->_dialogId).loadSlot(sheet->_dialogStep) = std::move(sheet);
        });
}

const GroundSheet* GroundConfigManager::getGroundSheetByPeriodAndGroundIdx(int period, int groundIdx) const {
    // The names travel with the numbers for the log line of a miss, so each label must stay next
    // to its own value.
    return findSheetLogged(_groundSheetMap, "getGroundSheetByPeriodAndGroundIdx", "period", period,
                           "groundIdx", groundIdx);
}

const GroundBuySheet* GroundConfigManager::getGroundBuySheetByGroundIdxAndStepIdx(int groundIdx,
                                                                                  int stepIdx) const {
    return findSheetLogged(_groundBuySheetMap, "getGroundBuySheetByGroundIdxAndStepIdx", "groundIdx",
                           groundIdx, "stepIdx", stepIdx);
}

const GroundDialogSheet* GroundConfigManager::getGroundDialogSheetByDialogIdxAndStepIdx(
    int dialogId, int dialogStep) const {
    return findSheetLogged(_groundDialogSheetMap, "getGroundDialogSheetByDialogIdxAndStepIdx", "dialogId",
                           dialogId, "dialogStep", dialogStep);
}

}  // namespace harbor
