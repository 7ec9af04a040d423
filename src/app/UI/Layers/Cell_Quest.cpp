/*
 * Draws a daily quest through the base row's drawRow, keeps the returned state for state(), and
 * claims with the ids of the stored row.
 */
#include "app/UI/Layers/Cell_Quest.h"

#include <utility>

#include "app/Data/QuestManager.h"
#include "app/GameNetManager.h"

namespace harbor {

// An empty row replaces the old one but redraws nothing.
void Cell_Quest::setTaskSheet(SheetPtr<DailyQuestSheet> row) {
    _taskSheet = std::move(row);
    const DailyQuestSheet* sheet = _taskSheet.get();
    if (!sheet) return;
    const QuestManager* quests = QuestManager::getInstance();
    _taskState =
        drawRow(sheet->_name, sheet->_rewardItemTab, quests->getMyQuestProgress(sheet->_conditionType),
                sheet->_conditionValue, quests->bHaveGotTaskReward(sheet->_questId, sheet->_stepIdx));
}

void Cell_Quest::claim() {
    GameNetManager::getInstance()->requestGetQuestReward(_taskSheet->_questId, _taskSheet->_stepIdx);
}

}  // namespace harbor
