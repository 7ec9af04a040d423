/*
 * Loads one badge; the required level is stored here, not checked.
 */
#include "app/ConfigSheet/UnionFlagSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionFlagSheet::readRow(SheetRow& row) {
    row.cells(_flagId, _iconStr, _needUnionLevel);
}

}  // namespace harbor
