#include "app/Data/EventManager.h"

#include "app/CommonDef.h"

namespace harbor {

EventManager::EventManager() {
    subscribe({K_SOCKET_EVENT_REWARD});
}

void EventManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
