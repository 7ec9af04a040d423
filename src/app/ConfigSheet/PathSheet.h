#pragma once

namespace harbor {

class SheetRow;

// One point of a street-event car's path: one row of "C_path.t1".
class PathSheet {
  public:
    int _pathId = 0;
    // 1, 2, ... without gaps, in driving order.
    int _pointId = 0;
    double _x = 0;
    double _y = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
