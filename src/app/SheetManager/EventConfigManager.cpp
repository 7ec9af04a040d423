/*
 * Reads the happenings into a flat map and the event options into a map nested by event and
 * option, then answers lookups by one key, by both, or with a count of options.
 */
#include "app/SheetManager/EventConfigManager.h"

namespace harbor {

void EventConfigManager::reloadEventDialogSheet() {
    readSheetMap2("C_event.t1", 7, SheetCheck::Width, _eventDialogSheetMap, &EventDialogSheet::_eventId,
                  &EventDialogSheet::_optionId);
}

void EventConfigManager::reloadIncidentSheet() {
    readSheetMap("C_npc.t1", 8, SheetCheck::Width, _eventHappenSheetMap, &EventHappenSheet::_eventHappenId);
}

const EventHappenSheet* EventConfigManager::getEventHappenSheetById(int eventHappenId) const {
    return findSheet(_eventHappenSheetMap, eventHappenId);
}

const SheetMap<EventDialogSheet>* EventConfigManager::getEventDialogSheetById(int eventId) const {
    return findSheetGroup(_eventDialogSheetMap, eventId);
}

const SheetMap<EventDialogSheet>* EventConfigManager::getEventDialogSheetById(
    std::string_view eventId) const {
    return findSheetGroup(_eventDialogSheetMap, eventId);
}

const EventDialogSheet* EventConfigManager::getOptionSheetByEventOptionId(int eventId, int optionId) const {
    return findSheet(_eventDialogSheetMap, eventId, optionId);
}

// Counting stops at the first gap: options 1, 2 and 4 give 2, although
// getOptionSheetByEventOptionId still finds option 4.
int EventConfigManager::getEventOptionCount(int eventId) const {
    return countConsecutiveKeys(_eventDialogSheetMap, eventId);
}

}  // namespace harbor
