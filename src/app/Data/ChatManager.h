#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The chat channels: public, union and private messages and their unread counts.
// Last of the state managers.
class ChatManager : public StateManagerSingleton<ChatManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<ChatManager, SingletonAccess::CreatedOnFirstUse>;
    ChatManager();
};

}  // namespace harbor
