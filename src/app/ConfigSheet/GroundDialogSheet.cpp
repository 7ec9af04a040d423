/*
 * Loads one negotiation round and its row number; both speakers' texts come before the price
 * share.
 */
#include "app/ConfigSheet/GroundDialogSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GroundDialogSheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_dialogId, _dialogStep, _meDialog, _npcDialog, _moneyPercentPercent);
}

}  // namespace harbor
