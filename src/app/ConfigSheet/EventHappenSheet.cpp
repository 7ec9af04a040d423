/*
 * Loads one street-event row; the chance and the waiting time are stored as read, with no
 * conversion here.
 */
#include "app/ConfigSheet/EventHappenSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void EventHappenSheet::readRow(SheetRow& row) {
    row.cells(_eventHappenId, _eventHappenIcon, _eventHappenPeriod, _eventHappenEventId, _eventHappenRatio,
              _eventHappenCD, _eventHappenPathId, _eventSoundName);
}

}  // namespace harbor
