/*
 * Loads one path point; both ids come before the position.
 */
#include "app/ConfigSheet/PathSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void PathSheet::readRow(SheetRow& row) {
    row.cells(_pathId, _pointId, _x, _y);
}

}  // namespace harbor
