/*
 * Loads the month card; its four descriptions are separate cells between the study-time cell and
 * the shop id.
 */
#include "app/ConfigSheet/MonthCardSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void MonthCardSheet::readRow(SheetRow& row) {
    row.cells(_itemId, _sumDay, _extraOfflineTime, _mergeOnce, _dayGiftId, _minusStudyTechTime)
        .cells(_desTab[0], _desTab[1], _desTab[2], _desTab[3])
        .cells(_shopId);
}

}  // namespace harbor
