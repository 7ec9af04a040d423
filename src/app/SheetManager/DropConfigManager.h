#pragma once
#include <string_view>
#include <vector>

#include "app/ConfigSheet/DropSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The drop lists ("C_drop.t1"): the contents of the rewards other tables name by drop id.
class DropConfigManager : public ConfigManagerSingleton<DropConfigManager> {
  public:
    void reloadDropSheet();

    // A drop list by item id, in ascending item id (also by numeric text); nullptr on a miss.
    const SheetMap<DropSheet>* getDropSheetsMapByDropId(int dropId) const;
    const SheetMap<DropSheet>* getDropSheetsMapByDropId(std::string_view dropId) const;
    // A drop list in file order, an item named twice standing twice; nullptr on a miss.
    const std::vector<SheetPtr<DropSheet>>* getDropSheetVec(int dropId) const;

    // drop id -> item id -> record; an item named twice keeps its later row.
    SheetMap2<DropSheet> _dropSheetMap;
    // drop id -> every record in file order, the same records as _dropSheetMap.
    SheetListMap<DropSheet> _dropIdSheetMap;

  private:
    friend class ConfigManagerSingleton<DropConfigManager>;
    DropConfigManager() : ConfigManagerSingleton("DropConfigManager") {}
};

}  // namespace harbor
