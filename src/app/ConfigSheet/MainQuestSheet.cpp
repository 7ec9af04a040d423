/*
 * Loads a main quest and works out the progress it asks for.
 */
#include "app/ConfigSheet/MainQuestSheet.h"

#include "app/ConfigSheet/QuestCondition.h"
#include "app/SheetManager/SheetRow.h"

namespace harbor {

void MainQuestSheet::readRow(SheetRow& row) {
    // The dialogue cell comes after the reward pairs, so the chained calls must keep this order.
    row.cells(_questId, _name, _conditionType, _conditionId, _conditionValue)
        .itemPairs(_rewardItemTab, 2)
        .cells(_dialogueStr);
}

double MainQuestSheet::target() const {
    // A period condition with id 3 and value 1 gives 3; another condition type with the same cells
    // gives 1.
    return questConditionTarget(_conditionType, _conditionId, _conditionValue);
}

}  // namespace harbor
