#pragma once
#include <string>

namespace harbor {

class SheetRow;

// One merge step of a ground: one row of "C_ground_buy.t1".
class GroundBuySheet {
  public:
    int _groundIdx = 0;
    int _stepIdx = 0;
    double _posX = 0;
    double _posY = 0;
    // Small fields paired up against padding: the table has tens of thousands of rows.
    int _mergeMoneyType = 0;
    int _rewardDropId = 0;
    double _mergePrice = 0;
    std::string _npcPic;
    int _dialogId = 0;
    int _line = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
