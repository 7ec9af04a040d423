#include "app/Data/FriendsManager.h"

#include "app/CommonDef.h"

namespace harbor {

FriendsManager::FriendsManager() {
    subscribe({K_SOCKET_REQUEST_GET_FRIENDS_LIST, K_SOCKET_REQUEST_GET_APPLY_LIST,
               K_SOCKET_GET_RECOMMENT_LIST, K_SOCKET_REQUEST_AGREE_ADD_FRIEND, K_SOCKET_REQUEST_DELETE_FRIEND,
               K_SOCKET_SEND_FRIEND_HEART, K_SOCKET_GET_FRIEND_HEART, K_SOCKET_SEND_AND_GET_ALL_HEART});
}

void FriendsManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
