#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A union badge and the union level from which it may be chosen: one row of "C_guild_head.t1".
class UnionFlagSheet {
  public:
    int _flagId = 0;
    std::string _iconStr;
    int _needUnionLevel = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
