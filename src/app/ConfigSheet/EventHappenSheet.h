#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A street-event happening: one row of "C_npc.t1".
class EventHappenSheet {
  public:
    int _eventHappenId = 0;
    // Prefix of the car's animation files: prefix + "1.csb" or prefix + "2.csb" by direction.
    std::string _eventHappenIcon;
    int _eventHappenPeriod = 0;
    // The event the car opens when tapped.
    int _eventHappenEventId = 0;
    // Chance per try, per ten thousand.
    int _eventHappenRatio = 0;
    // Seconds after a happening before it can happen again.
    double _eventHappenCD = 0;
    int _eventHappenPathId = 0;
    // Played once while the car drives; "-1" = none.
    std::string _eventSoundName;

    void readRow(SheetRow& row);
};

}  // namespace harbor
