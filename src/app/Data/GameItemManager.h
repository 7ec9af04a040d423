#pragma once
#include <map>
#include <optional>
#include <string_view>

#include "app/CommonEnum.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The player's bag: how many of each item the player holds, grouped by item kind, and what the
// city produces. Counts are real numbers: local production makes them fractional and
// consumption may take them below 0; an entry stays when it falls to 0.
class GameItemManager : public StateManagerSingleton<GameItemManager, SingletonAccess::CreatedByRoot> {
  public:
    using ItemCountMap = std::map<int, double>;       // item id -> count
    using KindItemMap = std::map<int, ItemCountMap>;  // item kind -> item id -> count

    // Empties the bag and the production map; the obtained totals stay.
    void reset();

    // Sets or changes the count of an item. The kind is the given one when it is above EItem_NULL,
    // else the item table's; when both are known and differ, the table's wins (logged), so the
    // item has one entry. Asserts an id above 0 and a kind above 0.
    void setItem(int itemId, double count, int kind = EItemType::EItem_NULL);
    void addItem(int itemId, double delta, int kind = EItemType::EItem_NULL);

    // The count under the item table's kind of the id; 0 when not held, and for an id the table
    // lacks.
    double getItemCount(int itemId) const;
    double getItemCount(std::string_view itemId) const;

    // Copies.
    KindItemMap getAllMyItem() const { return _myItemMap; }
    // None when no item of the kind has been stored since the last reset.
    std::optional<ItemCountMap> getItemMapByType(int kind) const;
    // As above without the copy; valid until the bag next changes.
    const ItemCountMap* findItemMapByType(int kind) const;

    // Production per MAP_RESOURCE_PRODUCE_INTERVAL seconds. Asserts an id above 0.
    void setProduce(int itemId, double amount);
    void clearProduce() { _myProduceMap.clear(); }
    double getProduce(int itemId) const;

    void addItemGetRecord(int itemId, double amount) { _itemGetRecordMap[itemId] += amount; }

    // The item table's kind of an id when it is a kind the bag keeps (above 0); none otherwise.
    static std::optional<int> tableKind(int itemId);
    // Whether a server entry names an item the bag can keep: ids of 0 or less are left out
    // silently, an id the item table lacks (or gives no kind) is logged under `where`, so the rest
    // of the message still applies.
    static bool isKeptItem(int itemId, std::string_view where);

    void onSocketEvent(const MessageEvent& event);

    KindItemMap _myItemMap;
    // Read directly by the building clock.
    ItemCountMap _myProduceMap;
    // Everything ever obtained: the login snapshot's totals plus every gain of a bag change.
    ItemCountMap _itemGetRecordMap;

  private:
    friend class StateManagerSingleton<GameItemManager, SingletonAccess::CreatedByRoot>;
    GameItemManager();

    int kindToStore(int itemId, int kind) const;
};

}  // namespace harbor
