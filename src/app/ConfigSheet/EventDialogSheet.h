#pragma once
#include <string>

namespace harbor {

class SheetRow;

// One option of a street event: one row of "C_event.t1". The popup takes the picture and the text
// of the event from the row of option 1.
class EventDialogSheet {
  public:
    // Small fields paired up against padding: the table has tens of thousands of rows.
    int _eventId = 0;
    // 1, 2, ... without gaps.
    int _optionId = 0;
    std::string _icon;
    std::string _dialogString;
    std::string _optionString;
    int _rewardId = 0;
    double _rewardCount = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
