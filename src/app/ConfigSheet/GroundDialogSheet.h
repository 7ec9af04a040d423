#pragma once
#include <string>

namespace harbor {

class SheetRow;

// One round of a negotiation: one row of "C_dialog.t1".
class GroundDialogSheet {
  public:
    int _dialogId = 0;
    int _dialogStep = 0;
    std::string _meDialog;
    std::string _npcDialog;
    // Share of the step's price paid in this round, per ten thousand.
    double _moneyPercentPercent = 0;
    int _line = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
