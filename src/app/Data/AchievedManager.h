#pragma once
#include <map>
#include <set>
#include <vector>

#include "app/ConfigSheet/AchievedSheet.h"
#include "app/Data/StateManagerSingleton.h"
#include "app/SheetManager/SheetStore.h"

namespace harbor {

// The claimed achievement steps, the progress toward a quest or achievement condition worked out
// from the rest of the player state, and the order of the achievement screen.
class AchievedManager : public StateManagerSingleton<AchievedManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    ~AchievedManager() override { reset(); }

    // Empties the claimed steps and clears the flag.
    void reset();
    void changeGotRecord(int achievedId, int step) { _myAchievedGotRewardMap[achievedId].insert(step); }
    bool bHaveGotAchievedReward(int achievedId, int step) const;

    // The player's progress toward a condition, by condition type (EMainQuestType); 0 for any
    // other type. A building condition reads the first ground holding that building.
    double getMyAchievedProgress(int conditionId, int conditionType) const;

    // One row per achievement, its current step: the first step not claimed, or the last when
    // all are. The claimable ones first, then those in progress, then the all-claimed ones, each
    // in ascending achievement id. Sets whether some step can be claimed.
    std::vector<SheetPtr<AchievedSheet>> getShowAchievedSheetVec();
    // Runs the ordering and answers its flag.
    bool bHaveAchievedRewardToGet();

    void onSocketEvent(const MessageEvent& event);

    // achievement id -> claimed step numbers (the step ids the claims are sent with)
    std::map<int, std::set<int>> _myAchievedGotRewardMap;
    bool _bHaveRewardToGet = false;

  private:
    friend class StateManagerSingleton<AchievedManager, SingletonAccess::CreatedOnFirstUse>;
    AchievedManager();
};

}  // namespace harbor
