#include "app/Data/TechManager.h"

#include "app/CommonDef.h"

namespace harbor {

TechManager::TechManager() {
    subscribe({K_SOCKET_GET_WORKING_TECH_BUILDING, K_SOCKET_STUDY_TECH_OVER, K_SOCKET_UPSPEED_TECH_STUDY});
}

void TechManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
