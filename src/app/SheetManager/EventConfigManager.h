#pragma once
#include <string_view>

#include "app/ConfigSheet/EventDialogSheet.h"
#include "app/ConfigSheet/EventHappenSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The street events: their happenings ("C_npc.t1") and the events with their options
// ("C_event.t1").
class EventConfigManager : public ConfigManagerSingleton<EventConfigManager> {
  public:
    void reloadEventDialogSheet();
    void reloadIncidentSheet();

    // nullptr on a miss.
    const EventHappenSheet* getEventHappenSheetById(int eventHappenId) const;
    // The options of an event (option -> record), also by numeric text; nullptr on a miss.
    const SheetMap<EventDialogSheet>* getEventDialogSheetById(int eventId) const;
    const SheetMap<EventDialogSheet>* getEventDialogSheetById(std::string_view eventId) const;
    // nullptr when the event or the option does not exist.
    const EventDialogSheet* getOptionSheetByEventOptionId(int eventId, int optionId) const;
    // The number of consecutive options 1, 2, ... of an event; 0 for an unknown one.
    int getEventOptionCount(int eventId) const;

    // Walked in ascending id by the street-event check.
    SheetMap<EventHappenSheet> _eventHappenSheetMap;
    // event id -> option -> record.
    SheetMap2<EventDialogSheet> _eventDialogSheetMap;

  private:
    friend class ConfigManagerSingleton<EventConfigManager>;
    EventConfigManager() : ConfigManagerSingleton("EventConfigManager") {}
};

}  // namespace harbor
