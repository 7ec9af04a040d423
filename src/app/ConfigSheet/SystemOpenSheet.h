#pragma once
#include <string>

namespace harbor {

class SheetRow;

// From which period a game system is open: one row of "C_system_open.t1".
class SystemOpenSheet {
  public:
    // Opening kind: by period.
    static constexpr int kOpenByPeriod = 1;

    int _systemType = 0;
    std::string _systemName;
    int _openType = 0;
    int _openValue = 0;
    std::string _helpTips;

    void readRow(SheetRow& row);
};

}  // namespace harbor
