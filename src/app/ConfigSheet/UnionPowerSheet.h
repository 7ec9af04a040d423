#pragma once
#include <string>

namespace harbor {

class SheetRow;

// The rights of a member rank (1 leader, 2 deputy, 3 member): one row of "C_guild_power.t1". A right above 0
// means allowed.
class UnionPowerSheet {
  public:
    int _professionLevel = 0;
    std::string _professionName;
    int _invitOther = 0;
    int _applyManger = 0;
    int _bCheckApply = 0;
    int _applyLimit = 0;
    int _fireMember = 0;
    int _changeTitle = 0;
    int _editNotice = 0;
    int _beSilenced = 0;
    int _dissolution = 0;
    int _quitUnion = 0;
    int _changeIcon = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
