#pragma once
#include <string_view>

#include "app/ConfigSheet/PropertySheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The name and unit of each ability that advisers, skills and equipment raise ("C_prop.t1").
class PropertySheetManager : public ConfigManagerSingleton<PropertySheetManager> {
  public:
    void reloadPropertySheet();

    // Also by numeric text; nullptr on a miss.
    const PropertySheet* getPropertySheetById(int Id) const;
    const PropertySheet* getPropertySheetById(std::string_view Id) const;

    SheetMap<PropertySheet> _propertySheetMap;

  private:
    friend class ConfigManagerSingleton<PropertySheetManager>;
    PropertySheetManager() : ConfigManagerSingleton("PropertySheetManager") {}
};

}  // namespace harbor
