#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The player's friends, friend applications, recommendations and hearts.
class FriendsManager : public StateManagerSingleton<FriendsManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<FriendsManager, SingletonAccess::CreatedOnFirstUse>;
    FriendsManager();
};

}  // namespace harbor
