/*
 * Fills one level's requirements from a row, in column order.
 */
#include "app/ConfigSheet/AdviserUpgradeSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserUpgradeSheet::readRow(SheetRow& row) {
    row.cells(_level, _needItemId, _needItemCount, _needTitle);
}

}  // namespace harbor
