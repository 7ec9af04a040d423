#include "app/Data/ChatManager.h"

#include "app/CommonDef.h"

namespace harbor {

ChatManager::ChatManager() {
    subscribe({K_SOCKET_GET_PUBLIC_CHAT_LIST, K_SOCKET_GET_UNION_CHAT_LIST, K_SOCKET_GET_FRIEND_CHAT_LIST,
               K_SOCKET_RECEIVED_PUBLIC_MESSAGE, K_SOCKET_RECEIVED_UNION_MESSAGE,
               K_SOCKET_RECEIVED_FRIEND_MESSAGE});
}

void ChatManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
