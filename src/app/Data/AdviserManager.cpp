#include "app/Data/AdviserManager.h"

#include "app/CommonDef.h"

namespace harbor {

AdviserManager::AdviserManager() {
    subscribe({K_SOCKET_GET_ADVISER, K_SOCKET_UPGRADE_ADVISER, K_SOCKET_UPGRADE_ADVISER_TITLE,
               K_SOCKET_UPGRADE_ADVISER_SKILL, K_SOCKET_PUT_ON_EQUIPMENT, K_SOCKET_TAKE_OFF_EQUIPMENT,
               K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, K_SOCKET_PUT_ON_ALL_EQUIPMENT, K_SOCKET_RECRUIT_ADVISER,
               K_SOCKET_GET_WORKING_TECH_BUILDING, K_SOCKET_EMPLOY_ADVISER, K_SOCKET_DECOMPOSE_ADVISER});
}

void AdviserManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
