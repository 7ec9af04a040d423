#include "app/Data/QuestManager.h"

#include "app/CommonDef.h"

namespace harbor {

QuestManager::QuestManager() {
    subscribe({K_SOCKET_RECEIVE_QUEST_ITEM_RECORD, K_SOCKET_GET_MAIN_QUEST_REWARD,
               K_SOCKET_RECEIVED_QUEST_PROGRESS, K_SOCKET_REQUEST_GET_QUEST_REWARD});
}

void QuestManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
