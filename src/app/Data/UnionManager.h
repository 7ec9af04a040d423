#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The player's union: membership, details, applications, donations, investments and red packets.
class UnionManager : public StateManagerSingleton<UnionManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<UnionManager, SingletonAccess::CreatedOnFirstUse>;
    UnionManager();
};

}  // namespace harbor
