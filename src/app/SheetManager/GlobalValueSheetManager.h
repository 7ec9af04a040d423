#pragma once
#include <optional>

#include "app/SheetManager/ConfigManagerSingleton.h"
#include "app/SheetManager/SheetFlatMap.h"

namespace harbor {

// The numeric game settings of "C_var.t1", keyed by EGlobalValueType.
class GlobalValueSheetManager : public ConfigManagerSingleton<GlobalValueSheetManager> {
  public:
    void reloadSheet();
    // The setting stored under the key, or none.
    std::optional<double> getGlobalValue(int gType) const;

    SheetFlatMap<double> _valueSheetMap;

  private:
    friend class ConfigManagerSingleton<GlobalValueSheetManager>;
    GlobalValueSheetManager() : ConfigManagerSingleton("GlobalValueSheetManager") {}
};

}  // namespace harbor
