/*
 * Loads the property records into one map by property id; the numeric and the text lookup both
 * search that same map.
 */
#include "app/SheetManager/PropertySheetManager.h"

namespace harbor {

void PropertySheetManager::reloadPropertySheet() {
    readSheetMap("C_prop.t1", 3, SheetCheck::Width, _propertySheetMap, &PropertySheet::_propertyId);
}

const PropertySheet* PropertySheetManager::getPropertySheetById(int Id) const {
    return findSheet(_propertySheetMap, Id);
}

const PropertySheet* PropertySheetManager::getPropertySheetById(std::string_view Id) const {
    return findSheet(_propertySheetMap, Id);
}

}  // namespace harbor
