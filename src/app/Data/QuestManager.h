#pragma once
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The main quest, the daily quest progress and the claimed daily steps.
class QuestManager : public StateManagerSingleton<QuestManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<QuestManager, SingletonAccess::CreatedOnFirstUse>;
    QuestManager();
};

}  // namespace harbor
