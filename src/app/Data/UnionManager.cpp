#include "app/Data/UnionManager.h"

#include "app/CommonDef.h"

namespace harbor {

UnionManager::UnionManager() {
    subscribe({K_SOCKET_UNION_CREATE,
               K_SOCKET_UNION_GET_INFO,
               K_SOCKET_UNION_JOIN_IN,
               K_SOCKET_UNION_CANCLE_JOIN_REQUEST,
               K_SOCKET_RECEIVED_BE_REFUSE_JOIN_UNION,
               K_SOCKET_RECEIVED_AGREE_JOIN_UNION,
               K_SOCKET_BE_AGREED_JOIN_UNION,
               K_SOCKET_UNION_REFUSE_JOIN_REQUEST,
               K_SOCKET_UNION_CHANGE_INFO,
               K_SOCKET_RECEIVED_TITLE_CHANGE_UNION,
               K_SOCKET_UNION_CHANGE_PROFESSION,
               K_SOCKET_UNION_KICK_MEMBER,
               K_SOCKET_RECEIVED_LOG_UNION,
               K_SOCKET_UNION_SIGNIN,
               K_SOCKET_UNION_DONATE,
               K_SOCKET_UNION_INVEST,
               K_SOCKET_GET_WORKING_TECH_BUILDING,
               K_SOCKET_REQ_RED_PACKAGE_LIST,
               K_SOCKET_OPEN_RED_PACKAGE,
               K_SOCKET_UNION_LEAVE,
               K_SOCKET_RECEIVED_UNION_DISSOLUTION});
}

void UnionManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
