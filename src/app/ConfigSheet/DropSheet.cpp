/*
 * Loads one drop row; the chance is stored as read, not turned into a fraction.
 */
#include "app/ConfigSheet/DropSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void DropSheet::readRow(SheetRow& row) {
    row.cells(_dropId, _dropAction, _dropGroup, _itemId, _itemCount, _dropPercentPercent);
}

}  // namespace harbor
