/*
 * Loads the periods into one map by period number and answers lookups and a count from it.
 */
#include "app/SheetManager/PeriodConfigManager.h"

namespace harbor {

void PeriodConfigManager::reloadPeriodSheet() {
    _periodSheetMap.clear();
    const SheetLoad load(_periodSheetMap);
    readSheets<PeriodSheet>("C_time.t1", 7, SheetCheck::Width, [&](std::shared_ptr<PeriodSheet> sheet) {
        // The key is read before the assignment empties the pointer; a repeated period keeps its
        // later row.
        _periodSheetMap.loadSlot(sheet->_idx) = std::move(sheet);
    });
}

const PeriodSheet* PeriodConfigManager::getPeriodSheetByIdx(int idx) const {
    return findSheet(_periodSheetMap, idx);
}

const PeriodSheet* PeriodConfigManager::getPeriodSheetByIdx(std::string_view idx) const {
    return findSheet(_periodSheetMap, idx);
}

// Periods 1, 2, 3 and 5 give 3, because the count ends at the first gap.
int PeriodConfigManager::getSumPeriod() const {
    return countConsecutiveKeys(_periodSheetMap);
}

}  // namespace harbor
