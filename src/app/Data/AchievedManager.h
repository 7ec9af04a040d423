#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The claimed achievement steps and the order of the achievement screen.
class AchievedManager : public StateManagerSingleton<AchievedManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<AchievedManager, SingletonAccess::CreatedOnFirstUse>;
    AchievedManager();
};

}  // namespace harbor
