/*
 * Turns two-cell rows into a map from setting key to number and answers lookups from it.
 */
#include "app/SheetManager/GlobalValueSheetManager.h"

#include <string>

#include "host/Log.h"

namespace harbor {

void GlobalValueSheetManager::reloadSheet() {
    _valueSheetMap.clear();
    const SheetLoad load(_valueSheetMap);
    readRows("C_var.t1", 2, SheetCheck::None, [&](SheetRow& row) {
        int key = 0;
        double value = 0;
        row.cells(key, value);
        // A row without a value is skipped, so the 0 set above is not stored as if it were the
        // setting.
        if (row.size() < 2) {
            host::log("C_var.t1: setting " + std::to_string(key) + " has no value");
            return;
        }
        _valueSheetMap.loadSlot(key) = value;
    });
}

std::optional<double> GlobalValueSheetManager::getGlobalValue(int gType) const {
    // A stored 0 comes back as 0; only a missing key gives an empty result.
    auto it = _valueSheetMap.find(gType);
    if (it == _valueSheetMap.end()) return std::nullopt;
    return it->second;
}

}  // namespace harbor
