#pragma once

#include "app/ConfigSheet/EquipmentSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The slot, compose recipe and bonus of each equipment item ("C_equip.t1").
class EquipmentSheetManager : public ConfigManagerSingleton<EquipmentSheetManager> {
  public:
    void reloadEquipmentSheet();

    // nullptr when the item is not equipment.
    const EquipmentSheet* getEquipmentSheet(int equipId) const;

    SheetMap<EquipmentSheet> _equipmentSheetMap;

  private:
    friend class ConfigManagerSingleton<EquipmentSheetManager>;
    EquipmentSheetManager() : ConfigManagerSingleton("EquipmentSheetManager") {}
};

}  // namespace harbor
