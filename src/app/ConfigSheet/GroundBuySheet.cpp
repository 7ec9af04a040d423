/*
 * Loads one merge step and its row number; _mergePrice is read before _rewardDropId, the reverse
 * of their declarations.
 */
#include "app/ConfigSheet/GroundBuySheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GroundBuySheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_groundIdx, _stepIdx, _posX, _posY, _mergeMoneyType, _mergePrice, _rewardDropId, _npcPic,
              _dialogId);
}

}  // namespace harbor
