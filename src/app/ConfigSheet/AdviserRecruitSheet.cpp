/*
 * Fills a recruit option from one row; the arguments follow the columns, so reordering them would
 * shift values between fields.
 */
#include "app/ConfigSheet/AdviserRecruitSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserRecruitSheet::readRow(SheetRow& row) {
    row.cells(_optainId, _type, _typeName, _desStr, _count, _freeCD, _costItemId, _costItemCount,
              _costItemShopId, _oddsSheetMapId, _extraRewardId, _extraRewardCount);
}

}  // namespace harbor
