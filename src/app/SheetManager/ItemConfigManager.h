#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "app/ConfigSheet/ItemSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"
#include "app/SheetManager/SheetFlatMap.h"

namespace harbor {

// The item catalogue ("C_item.t1") and the drop list behind each gift item ("C_gift_item.t1").
class ItemConfigManager : public ConfigManagerSingleton<ItemConfigManager> {
  public:
    void reloadItemSheet();
    void reloadGiftItemSheet();

    // Reads the item table if it has never been read, then answers by id (also as numeric text);
    // nullptr on a miss.
    const ItemSheet* getItemSheetByIdx(int idx);
    const ItemSheet* getItemSheetByIdx(std::string_view idx);
    // By row number from 1, also as numeric text.
    const ItemSheet* getItemSheetByLine(int line) const;
    const ItemSheet* getItemSheetByLine(std::string_view line) const;
    // The number of rows.
    int getItemSum() const { return static_cast<int>(_itemSheetLineMap.size()); }
    // Every row by its number, in file order.
    const SheetMap<ItemSheet>& getAllItem() const { return _itemSheetLineMap; }
    // The items of a kind (EItemType) or of a period in file order; nullptr when there are none.
    const std::vector<SheetPtr<ItemSheet>>* getItemSheetVecByType(int itemType) const;
    const std::vector<SheetPtr<ItemSheet>>* getItemSheetVecByPeriod(int period) const;
    // The drop id of a gift item, or none. Logs the gift index.
    std::optional<int> getGiftDropId(int giftItemId) const;

    // None until the item table is read.
    std::optional<SheetMap<ItemSheet>> _itemSheetIdxMap;
    // The same records as the id index, every row, repeated ids included.
    SheetMap<ItemSheet> _itemSheetLineMap;
    SheetListMap<ItemSheet> _itemTypeSheetMap;
    SheetListMap<ItemSheet> _itemPeriodSheetMap;
    // gift item id -> drop id.
    SheetFlatMap<int> _giftItemSheetMap;

  private:
    friend class ConfigManagerSingleton<ItemConfigManager>;
    ItemConfigManager() : ConfigManagerSingleton("ItemConfigManager") {}
};

}  // namespace harbor
