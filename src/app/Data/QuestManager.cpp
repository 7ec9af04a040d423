/*
 * Keeps the quest state current from four server messages and answers lookups on it. onSocketEvent
 * turns each message into a call of one setter, so messages and direct callers change the state
 * the same way. Progress and item counts are applied without looking at a result code, the two
 * reward replies only after a success.
 */
#include "app/Data/QuestManager.h"

#include <optional>
#include <string>

#include "app/CommonDef.h"
#include "app/MessageEntries.h"
#include "host/Log.h"

namespace harbor {

namespace {

// Uses find because operator[] would insert an entry for the missing key and cannot be called on a
// const map.
double valueIn(const std::map<int, double>& values, int key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

}  // namespace

QuestManager::QuestManager() {
    subscribe({K_SOCKET_RECEIVE_QUEST_ITEM_RECORD, K_SOCKET_GET_MAIN_QUEST_REWARD,
               K_SOCKET_RECEIVED_QUEST_PROGRESS, K_SOCKET_REQUEST_GET_QUEST_REWARD});
}

double QuestManager::getMyQuestProgress(int conditionType) const {
    return valueIn(_myQuestProgressMap, conditionType);
}

bool QuestManager::bHaveGotTaskReward(int questId, int step) const {
    auto it = _myQuestRewardHistoryMap.find(questId);
    return it != _myQuestRewardHistoryMap.end() && it->second.contains(step);
}

double QuestManager::getQuestItemCountById(int itemId) const {
    return valueIn(_questItemMap, itemId);
}

void QuestManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    const std::string where = "QuestManager " + std::to_string(event.actionId);
    switch (event.actionId) {
        case K_SOCKET_RECEIVE_QUEST_ITEM_RECORD:
            if (auto item = numberPair(message, "GID", "NUM", where))
                setQuestItemCount(item->key, item->value);
            break;
        case K_SOCKET_RECEIVED_QUEST_PROGRESS:
            // The value replaces the stored one and is not added to it: 3 followed by 5 leaves 5.
            if (auto progress = numberPair(message, "TP", "V", where))
                changeMyQuestCount(progress->key, progress->value);
            break;
        case K_SOCKET_GET_MAIN_QUEST_REWARD:
            if (!message.succeeded()) break;
            if (std::optional<int> questId = message["STP"].toInt())
                setCurrentMainQuestId(*questId);
            else
                host::log(where + ": no main quest \"STP\", skipped");
            break;
        case K_SOCKET_REQUEST_GET_QUEST_REWARD:
            if (!message.succeeded()) break;
            // "STP" is the claimed step here, whereas in the main quest reply above the same key
            // holds the quest id. Repeating a claim changes nothing, as the steps form a set.
            if (auto claim = idPair(message, "TID", "STP", where))
                addGotRewardHistory(claim->key, claim->value);
            break;
    }
}

}  // namespace harbor
