/*
 * Fills a daily quest from five plain cells, followed by up to two reward pairs.
 */
#include "app/ConfigSheet/DailyQuestSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void DailyQuestSheet::readRow(SheetRow& row) {
    row.cells(_questId, _name, _stepIdx, _conditionType, _conditionValue).itemPairs(_rewardItemTab, 2);
}

}  // namespace harbor
