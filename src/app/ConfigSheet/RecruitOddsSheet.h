#pragma once

namespace harbor {

class SheetRow;

// The weight of a star in a recruit odds group: one row of "C_manager_drop.t1". The draws are the
// server's; the table is carried.
class RecruitOddsSheet {
  public:
    int _oddsSheetMapId = 0;
    int _star = 0;
    double _odds = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
