/*
 * Loads the quest and achievement tables into maps keyed by id, each reader replacing what its
 * containers held. The daily and achievement readers append rows in file order, and the map is
 * sorted when the reader returns.
 */
#include "app/SheetManager/QuestSheetManager.h"

namespace harbor {

void QuestSheetManager::reloadData() {
    reloadMainQuestSheet();
    reloadDailyQuestSheet();
    reloadAchievedSheet();
}

void QuestSheetManager::reloadMainQuestSheet() {
    readSheetMap("C_quest.t1", 10, SheetCheck::Width, _mainQuestSheetMap, &MainQuestSheet::_questId);
}

void QuestSheetManager::reloadDailyQuestSheet() {
    _dailyQuestSheetTab.clear();
    _sumQuestSheetMap.clear();
    const SheetLoad load(_dailyQuestSheetTab);
    readSheets<DailyQuestSheet>("C_daily.t1", 9, SheetCheck::Width,
                                [&](std::shared_ptr<DailyQuestSheet> sheet) {
                                    // Chest steps share one id, and a map slot keeps just the last
                                    // row assigned to it, so they go to a list.
                                    if (sheet->_questId == DailyQuestSheet::kChestQuestId)
                                        _sumQuestSheetMap.push_back(std::move(sheet));
                                    else
                                        _dailyQuestSheetTab.loadSlot(sheet->_questId) = std::move(sheet);
                                });
}

void QuestSheetManager::reloadAchievedSheet() {
    // Slots append to their lists, so a reload without this clear would repeat the steps.
    _achievedSheetMap.clear();
    const SheetLoad load(_achievedSheetMap);
    readSheets<AchievedSheet>("C_achievement.t1", 10, SheetCheck::None,
                              [&](std::shared_ptr<AchievedSheet> sheet) {
                                  _achievedSheetMap.loadSlot(sheet->_achievedId).push_back(std::move(sheet));
                              });
}

const MainQuestSheet* QuestSheetManager::getMainQuestSheetById(int id) const {
    return findSheet(_mainQuestSheetMap, id);
}

// A gap ends the count: ids 1, 2, 3, 5 give 3.
int QuestSheetManager::getSumMainQuest() const {
    return countConsecutiveKeys(_mainQuestSheetMap);
}

}  // namespace harbor
