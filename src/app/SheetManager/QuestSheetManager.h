#pragma once
#include <vector>

#include "app/ConfigSheet/AchievedSheet.h"
#include "app/ConfigSheet/DailyQuestSheet.h"
#include "app/ConfigSheet/MainQuestSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The main quest line ("C_quest.t1"), the daily quests with the steps of the daily progress chest
// ("C_daily.t1") and the achievements with their steps ("C_achievement.t1").
class QuestSheetManager : public ConfigManagerSingleton<QuestSheetManager> {
  public:
    // The three readers below, in this order.
    void reloadData();
    void reloadMainQuestSheet();
    void reloadDailyQuestSheet();
    void reloadAchievedSheet();

    // nullptr on a miss.
    const MainQuestSheet* getMainQuestSheetById(int id) const;
    // The number of main quests: the run of ids 1, 2, 3, ... present.
    int getSumMainQuest() const;
    const SheetMap<DailyQuestSheet>& getAllDailyQuestSheetMap() const { return _dailyQuestSheetTab; }
    const std::vector<SheetPtr<DailyQuestSheet>>& getSumQuestSheetTab() const { return _sumQuestSheetMap; }
    const SheetListMap<AchievedSheet>& getAchievedSheetMap() const { return _achievedSheetMap; }

    SheetMap<MainQuestSheet> _mainQuestSheetMap;
    // Every daily row but the chest steps.
    SheetMap<DailyQuestSheet> _dailyQuestSheetTab;
    // The chest steps (quest id 99), in file order.
    std::vector<SheetPtr<DailyQuestSheet>> _sumQuestSheetMap;
    // Achievement id -> its steps in file order.
    SheetListMap<AchievedSheet> _achievedSheetMap;

  private:
    friend class ConfigManagerSingleton<QuestSheetManager>;
    QuestSheetManager() : ConfigManagerSingleton("QuestSheetManager") {}
};

}  // namespace harbor
