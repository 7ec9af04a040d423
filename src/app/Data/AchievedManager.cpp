#include "app/Data/AchievedManager.h"

#include "app/CommonDef.h"

namespace harbor {

AchievedManager::AchievedManager() {
    subscribe({K_SOCKET_REQUEST_GET_ACHIEVED_REWARD});
}

void AchievedManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
