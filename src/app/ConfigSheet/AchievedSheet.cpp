/*
 * Reads the cells in column order, rewards last; the goal is not stored but worked out from the
 * three condition fields on each call.
 */
#include "app/ConfigSheet/AchievedSheet.h"

#include "app/ConfigSheet/QuestCondition.h"
#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AchievedSheet::readRow(SheetRow& row) {
    row.cells(_achievedId, _name, _stepIdx, _conditionType, _conditionId, _conditionValue)
        .itemPairs(_rewardItemTab, 2);
}

double AchievedSheet::target() const {
    return questConditionTarget(_conditionType, _conditionId, _conditionValue);
}

}  // namespace harbor
