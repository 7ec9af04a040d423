#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A recruit option: one row of "C_manager_get.t1".
class AdviserRecruitSheet {
  public:
    int _optainId = 0;
    // The place that offers the option; sent with the recruit request.
    int _type = 0;
    std::string _typeName;
    std::string _desStr;
    // Advisers drawn per use; sent with the recruit request.
    int _count = 0;
    double _freeCD = 0;
    // The recruit paper spent per use.
    int _costItemId = 0;
    double _costItemCount = 0;
    int _costItemShopId = 0;
    int _oddsSheetMapId = 0;
    int _extraRewardId = 0;
    double _extraRewardCount = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
