#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The researched techs and the research that is running.
class TechManager : public StateManagerSingleton<TechManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<TechManager, SingletonAccess::CreatedOnFirstUse>;
    TechManager();
};

}  // namespace harbor
