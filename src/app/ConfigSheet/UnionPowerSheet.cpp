/*
 * Loads one rank's rights; the eleven flags are all ints, so swapping two arguments would still
 * compile but exchange the rights.
 */
#include "app/ConfigSheet/UnionPowerSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionPowerSheet::readRow(SheetRow& row) {
    row.cells(_professionLevel, _professionName, _invitOther, _applyManger, _bCheckApply, _applyLimit,
              _fireMember, _changeTitle, _editNotice, _beSilenced, _dissolution, _quitUnion, _changeIcon);
}

}  // namespace harbor
