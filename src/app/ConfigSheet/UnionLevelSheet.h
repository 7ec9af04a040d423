#pragma once

namespace harbor {

class SheetRow;

// A union level, as the union screens read it: one row of "C_guild.t1".
class UnionLevelSheet {
  public:
    int _unionLevel = 0;
    int _unionExpId = 0;
    // Experience needed at this level.
    double _unionExp = 0;
    int _maxMemberNum = 0;
    int _maxViceMasterNum = 0;
    int _eldersNum = 0;
    int _elitesNum = 0;
    int _signInDropId = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
