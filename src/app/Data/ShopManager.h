#pragma once
#include <map>

#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The day's market counters (buys and sells per offer, manual refreshes per list) and the month
// card's end point. The server decides every purchase; these only mirror what it reports.
class ShopManager : public StateManagerSingleton<ShopManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    // Shop types: the buy list and the sell list.
    static constexpr int kBuyList = 0;
    static constexpr int kSellList = 1;

    void setBuyRecord(int shopId, int count) { _buyRecordMap[shopId] = count; }
    int getBuyRecordCount(int shopId) const { return countIn(_buyRecordMap, shopId); }
    void resetBuyRecord() { _buyRecordMap.clear(); }

    void setSellRecord(int shopId, int count) { _sellRecordMap[shopId] = count; }
    int getSellRecordCount(int shopId) const { return countIn(_sellRecordMap, shopId); }
    void resetSellRecord() { _sellRecordMap.clear(); }

    void setRefreshRecord(int shopType, int count) { _refreshRecordMap[shopType] = count; }
    int getRefreshRecordCount(int shopType) const { return countIn(_refreshRecordMap, shopType); }
    void resetRefreshRecord() { _refreshRecordMap.clear(); }

    // Seconds of the host clock; 0 before any report.
    double getMonthCardEndTimePoint() const { return _monthCardEndTimePoint; }

    void onSocketEvent(const MessageEvent& event);

    std::map<int, int> _buyRecordMap;      // shop offer id -> buys today
    std::map<int, int> _sellRecordMap;     // shop offer id -> sells today
    std::map<int, int> _refreshRecordMap;  // shop type -> manual refreshes today
    double _monthCardEndTimePoint = 0;

  private:
    friend class StateManagerSingleton<ShopManager, SingletonAccess::CreatedOnFirstUse>;
    ShopManager();

    static int countIn(const std::map<int, int>& records, int key);
    void onShopRecord(const ServerMessage& message);
    // The end point is now plus the seconds under `key`; without them it stays.
    void setMonthCardEnd(const ServerMessage& message, const char* key);
};

}  // namespace harbor
