/*
 * Loads one event option; _optionId is the fourth cell although it is declared second.
 */
#include "app/ConfigSheet/EventDialogSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void EventDialogSheet::readRow(SheetRow& row) {
    row.cells(_eventId, _icon, _dialogString, _optionId, _optionString, _rewardId, _rewardCount);
}

}  // namespace harbor
