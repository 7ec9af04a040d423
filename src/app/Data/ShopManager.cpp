/*
 * Keeps a count per shop offer and the end time of the month card, fed by three server messages.
 * Shop records go to onShopRecord, which picks the buy or the sell map by type. Both month card
 * messages go to setMonthCardEnd and differ only in the key that holds the seconds.
 */
#include "app/Data/ShopManager.h"

#include "app/CommonDef.h"
#include "host/Log.h"
#include "host/UIManager.h"

namespace harbor {

ShopManager::ShopManager() {
    subscribe(
        {K_SOCKET_RECEIVE_SHOP_RECORD, K_SOCKET_RECEIVED_MONTH_CARD, K_SOCKET_GET_WORKING_TECH_BUILDING});
}

// An offer without a record counts as 0, and asking for it adds no entry.
int ShopManager::countIn(const std::map<int, int>& records, int key) {
    auto it = records.find(key);
    return it == records.end() ? 0 : it->second;
}

void ShopManager::onSocketEvent(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_RECEIVE_SHOP_RECORD:
            onShopRecord(event.msg());
            break;
        case K_SOCKET_RECEIVED_MONTH_CARD:
            setMonthCardEnd(event.msg(), "CD");
            break;
        case K_SOCKET_GET_WORKING_TECH_BUILDING:  // the reply's result code is not looked at
            setMonthCardEnd(event.msg(), "MCD");
            break;
    }
}

void ShopManager::onShopRecord(const ServerMessage& message) {
    std::optional<int> shopType = message["STP"].toInt();
    std::optional<int> shopId = message["SPID"].toInt();
    // An empty optional equals neither constant, so a missing "STP" is an unknown type and
    // `shopType` holds a value past the check below.
    const bool knownType = shopType == kBuyList || shopType == kSellList;
    if (!knownType || !shopId || *shopId < 0) {
        host::log("ShopManager 3337: shop type or offer outside the protocol, skipped");
        return;
    }
    auto& records = *shopType == kBuyList ? _buyRecordMap : _sellRecordMap;
    // Handled before "BC" is read, since clearing needs no count. Only the list named by the type
    // is emptied.
    if (*shopId == 0) {
        // After a manual refresh: the replaced offers' counts go.
        records.clear();
        return;
    }
    std::optional<int> count = message["BC"].toInt();
    if (!count) {
        host::log("ShopManager 3337: no count \"BC\" for offer " + std::to_string(*shopId) + ", skipped");
        return;
    }
    // The sent count replaces the stored one: 2 followed by 3 leaves 3.
    records[*shopId] = *count;
}

void ShopManager::setMonthCardEnd(const ServerMessage& message, const char* key) {
    std::optional<double> seconds = message[key].toNumber();
    // An absent key ends here without a log line, a present one that is no number with one; the
    // end point stays in both cases.
    if (!seconds) {
        if (message[key].present())
            host::log(std::string("ShopManager: month card \"") + key + "\" is not a number, end point kept");
        return;
    }
    // The message gives a remaining time, so it is added to the current clock: 3600 seconds
    // received at 1000 give an end point of 4600.
    _monthCardEndTimePoint = host::UIManager::getInstance()->getCurrentTime() + *seconds;
}

}  // namespace harbor
