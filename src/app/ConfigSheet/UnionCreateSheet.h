#pragma once

namespace harbor {

class SheetRow;

// What founding a union takes, as the union screens read it: the first row of "C_guild_create.t1".
class UnionCreateSheet {
  public:
    int _needPeriod = 0;
    int _needItemId = 0;
    double _needItemCount = 0;
    // Unions a player may have applied to at once.
    int _maxApplyOtherNum = 0;
    // Longest applicant list of one union.
    int _maxApplyListNum = 0;
    // Seconds after leaving a union before the player may join one again.
    double _rejoinInCD = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
