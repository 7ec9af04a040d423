/*
 * Fills the record from one row, cell by cell in column order.
 */
#include "app/ConfigSheet/AdviserComposeSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserComposeSheet::readRow(SheetRow& row) {
    row.cells(_itemId, _needCount, _star, _adviserId);
}

}  // namespace harbor
