#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The advisers the player owns, their levels, titles, skills, equipment and stations.
// First of the state managers, so it hears each of its actions before every other observer.
class AdviserManager : public StateManagerSingleton<AdviserManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<AdviserManager, SingletonAccess::CreatedOnFirstUse>;
    AdviserManager();
};

}  // namespace harbor
