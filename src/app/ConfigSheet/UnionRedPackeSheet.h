#pragma once

namespace harbor {

class SheetRow;

// The red-packet limits: the last row of "C_guild_config.t1".
class UnionRedPackeSheet {
  public:
    int _itemId = 0;
    double _itemCount = 0;
    // Red packets a member may send per day.
    int _giveLimitCount = 0;
    // Red packets a member may open per day.
    int _getLimitCount = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
