#include "app/Data/BuildingManager.h"

#include "app/CommonDef.h"

namespace harbor {

BuildingManager::BuildingManager() {
    subscribe({K_SOCKET_EMPLOY_ADVISER, K_SOCKET_EMPLOY_WORKER});
}

void BuildingManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
