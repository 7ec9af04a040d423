#pragma once

namespace harbor {

class SheetRow;

// What an adviser needs to reach a level: one row of "C_manager_lvup.t1".
class AdviserUpgradeSheet {
  public:
    int _level = 0;
    // The cost of rising from _level - 1 to _level.
    int _needItemId = 0;
    double _needItemCount = 0;
    // The title rank needed to reach _level; a higher one than held makes the next step a promotion.
    int _needTitle = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
