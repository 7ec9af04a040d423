#pragma once
#include <map>
#include <set>

#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// What the server reports of the quests: the current main quest, the daily progress per
// condition type, the claimed daily steps and the counts of quest items (kept apart from the
// bag).
class QuestManager : public StateManagerSingleton<QuestManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    int getCurrentMainQuestId() const { return _currentMainQuestId; }
    void setCurrentMainQuestId(int questId) { _currentMainQuestId = questId; }

    // 0 for a condition type without progress.
    double getMyQuestProgress(int conditionType) const;
    void changeMyQuestCount(int conditionType, double value) { _myQuestProgressMap[conditionType] = value; }
    void clearAllProgressData() { _myQuestProgressMap.clear(); }

    void addGotRewardHistory(int questId, int step) { _myQuestRewardHistoryMap[questId].insert(step); }
    bool bHaveGotTaskReward(int questId, int step) const;
    void clearGotRewardHistory() { _myQuestRewardHistoryMap.clear(); }

    // 0 for a quest item without a count.
    double getQuestItemCountById(int itemId) const;
    void setQuestItemCount(int itemId, double count) { _questItemMap[itemId] = count; }

    void onSocketEvent(const MessageEvent& event);

    // condition type -> daily progress
    std::map<int, double> _myQuestProgressMap;
    // daily quest id -> claimed steps
    std::map<int, std::set<int>> _myQuestRewardHistoryMap;
    int _currentMainQuestId = 1;
    // quest item id -> count
    std::map<int, double> _questItemMap;

  private:
    friend class StateManagerSingleton<QuestManager, SingletonAccess::CreatedOnFirstUse>;
    QuestManager();
};

}  // namespace harbor
