#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A union investment project: one row of "C_guild_invest.t1".
class GuildInvestSheet {
  public:
    int _projectId = 0;
    std::string _projectName;
    // The currency invested and how much.
    int _projectMoneyType = 0;
    double _projectMoneyCount = 0;
    // In percent, not per ten thousand.
    double _projectInterest = 0;
    // In days.
    double _projectDuration = 0;
    int _projectNeedGuildLevel = 0;
    int _projectRewardDropId = 0;
    std::string _projectIcon;
    std::string _projectDesc;

    void readRow(SheetRow& row);
};

}  // namespace harbor
