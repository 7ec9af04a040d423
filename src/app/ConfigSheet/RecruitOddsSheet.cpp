/*
 * Loads one star's weight; it is stored as read, not scaled within its group.
 */
#include "app/ConfigSheet/RecruitOddsSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void RecruitOddsSheet::readRow(SheetRow& row) {
    row.cells(_oddsSheetMapId, _star, _odds);
}

}  // namespace harbor
