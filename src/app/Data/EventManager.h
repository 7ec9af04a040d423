#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The street events of the city map.
class EventManager : public StateManagerSingleton<EventManager, SingletonAccess::CreatedByRoot> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<EventManager, SingletonAccess::CreatedByRoot>;
    EventManager();
};

}  // namespace harbor
