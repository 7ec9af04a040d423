#pragma once

namespace harbor {

class SheetRow;

// One item of a drop list: one row of "C_drop.t1". What a drop really gives is the server's.
class DropSheet {
  public:
    int _dropId = 0;
    int _dropAction = 0;
    int _dropGroup = 0;
    int _itemId = 0;
    double _itemCount = 0;
    // Chance of the row, per ten thousand.
    double _dropPercentPercent = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
