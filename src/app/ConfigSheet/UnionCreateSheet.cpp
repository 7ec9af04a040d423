/*
 * Loads the founding terms from the table that GuildCreateSheet also reads, column for column.
 */
#include "app/ConfigSheet/UnionCreateSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionCreateSheet::readRow(SheetRow& row) {
    row.cells(_needPeriod, _needItemId, _needItemCount, _maxApplyOtherNum, _maxApplyListNum, _rejoinInCD);
}

}  // namespace harbor
