/*
 * Draws an achievement step through the base row's drawRow and keeps the state it returns, which
 * state() hands back to the base; claim() sends the achievement id and step of the stored row.
 */
#include "app/UI/Layers/Cell_Achieved.h"

#include <utility>

#include "app/Data/AchievedManager.h"
#include "app/GameNetManager.h"

namespace harbor {

// An empty row is stored, but the drawing and the state stay as they were.
void Cell_Achieved::setAchievedSheet(SheetPtr<AchievedSheet> row) {
    _achievedSheet = std::move(row);
    const AchievedSheet* sheet = _achievedSheet.get();
    if (!sheet) return;
    const AchievedManager* achieved = AchievedManager::getInstance();
    _achievedState =
        drawRow(sheet->_name, sheet->_rewardItemTab,
                achieved->getMyAchievedProgress(sheet->_conditionId, sheet->_conditionType), sheet->target(),
                achieved->bHaveGotAchievedReward(sheet->_achievedId, sheet->_stepIdx));
}

void Cell_Achieved::claim() {
    GameNetManager::getInstance()->requestGetAchievedReward(_achievedSheet->_achievedId,
                                                            _achievedSheet->_stepIdx);
}

}  // namespace harbor
