#pragma once

namespace harbor {

class SheetRow;

// Which building stands on a ground of the city map in a period: one row of "C_ground.t1".
class GroundSheet {
  public:
    int _periodIdx = 0;
    int _groundIdx = 0;
    int _buildIdx = 0;
    double _posX = 0;
    double _posY = 0;
    int _buildOrder = 0;
    int _line = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
