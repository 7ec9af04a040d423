/*
 * Loads one tech; the three cost slots lie mid-row, so the chained calls must keep the column
 * order.
 */
#include "app/ConfigSheet/TechSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void TechSheet::readRow(SheetRow& row) {
    row.cells(_techId, _name, _des, _pic, _preTechId, _needTime)
        .itemPairs(_needItemTab, 3)
        .cells(_timeLimit, _connectedBuildId, _addition, _speedUpCostItemId, _speedUpCostItemCount);
}

}  // namespace harbor
