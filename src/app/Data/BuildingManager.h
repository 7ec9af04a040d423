#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The ground records of the city and the building clock.
// Hears the stationing reply after the adviser manager.
class BuildingManager : public StateManagerSingleton<BuildingManager, SingletonAccess::CreatedByRoot> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<BuildingManager, SingletonAccess::CreatedByRoot>;
    BuildingManager();
};

}  // namespace harbor
