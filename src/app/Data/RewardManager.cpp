/*
 * Stores what each bag change brought under the action that caused it, for getDropItemTab to hand
 * out later. A message has to pass three checks, gains present, action known and gains an object,
 * before either list is touched.
 */
#include "app/Data/RewardManager.h"

#include "app/CommonDef.h"
#include "app/MessageEntries.h"
#include "host/Log.h"

namespace harbor {

RewardManager::RewardManager() {
    subscribe({K_SOCKET_CHANGE_BAG_ITEM});
}

// The pointer survives lists being added for other actions, but the next stored gain of this
// action rewrites the list behind it.
const std::vector<ItemPair>* RewardManager::getDropItemTab(int actionId) const {
    auto it = _rewardItemMap.find(actionId);
    return it == _rewardItemMap.end() ? nullptr : &it->second;
}

void RewardManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // Without gains the earlier list of the action stays.
    MessageValue gains = message["RE"];
    if (!gains.present()) return;
    std::optional<int> actionId = message.causingAction().toInt();
    if (!actionId) {
        host::log("RewardManager 3333: no causing action \"ACT\", drop list not stored");
        return;
    }
    if (!gains.isObject()) {
        host::log("RewardManager 3333: \"RE\" is not an object, drop list of " + std::to_string(*actionId) +
                  " left as it was");
        return;
    }
    std::vector<ItemPair> drops;
    for (const NumberEntry& gain : numberEntries(gains, "RewardManager 3333 RE"))
        if (gain.value > 0) drops.push_back({gain.key, gain.value});  // entries come in ascending id
    // Stored even when no gain was above 0, so the action's earlier list does not linger. The copy
    // has to come before the move below, which empties `drops`.
    _rewardItemMap[*actionId] = drops;
    _rewardItemTab = std::move(drops);
}

}  // namespace harbor
