/*
 * Loads one opening rule; _openValue has to be understood through _openType, read just before it.
 */
#include "app/ConfigSheet/SystemOpenSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void SystemOpenSheet::readRow(SheetRow& row) {
    row.cells(_systemType, _systemName, _openType, _openValue, _helpTips);
}

}  // namespace harbor
