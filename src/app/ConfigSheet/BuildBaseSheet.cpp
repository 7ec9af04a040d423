/*
 * Records the row's line number, then reads the cells in column order; the predecessor slots take
 * ten cells, an id and a level for each of five.
 */
#include "app/ConfigSheet/BuildBaseSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void BuildBaseSheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_idx, _name, _pic, _aniFilePrefix, _buildingIndustryType);
    for (auto& pre : _preBuildArray) row.cells(pre._id, pre._level);
    row.cells(_clickFetchItemIdx, _clickFetchItemCount, _clickFetchInterval, _clickFetchMaxCount,
              _clickFetchRecover, _adviserCapacity, _buildingSoundName);
}

}  // namespace harbor
