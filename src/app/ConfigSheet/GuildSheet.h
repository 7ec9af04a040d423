#pragma once

namespace harbor {

class SheetRow;

// A union level, as the investment side reads it: one row of "C_guild.t1".
class GuildSheet {
  public:
    int _level = 0;
    int _expId = 0;
    double _sumExp = 0;
    int _maxMember = 0;
    int _viceLeaderNum = 0;
    int _eldersNum = 0;
    int _elitesNum = 0;
    int _signInDropId = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
