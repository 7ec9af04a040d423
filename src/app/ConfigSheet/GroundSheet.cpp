/*
 * Loads one building placement and its row number; the period comes before the ground.
 */
#include "app/ConfigSheet/GroundSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GroundSheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_periodIdx, _groundIdx, _buildIdx, _posX, _posY, _buildOrder);
}

}  // namespace harbor
