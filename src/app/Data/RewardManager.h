#pragma once
#include <map>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// For each action that granted items, what its latest bag change brought: the reward popup of
// the action's success reply shows it. The server pushes the bag change before the reply.
class RewardManager : public StateManagerSingleton<RewardManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    // The stored list of the action (the manager's own; callers only read it), or nullptr when no
    // bag change has named that action.
    const std::vector<ItemPair>* getDropItemTab(int actionId) const;

    void onSocketEvent(const MessageEvent& event);

    // action id -> drop list: counts above 0, ascending item id.
    std::map<int, std::vector<ItemPair>> _rewardItemMap;
    // The latest drop list of any action.
    std::vector<ItemPair> _rewardItemTab;

  private:
    friend class StateManagerSingleton<RewardManager, SingletonAccess::CreatedOnFirstUse>;
    RewardManager();
};

}  // namespace harbor
