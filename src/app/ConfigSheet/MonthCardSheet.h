#pragma once
#include <array>
#include <string>

namespace harbor {

class SheetRow;

// The month card: a row of "C_month_card.t1". Its effects are the server's.
class MonthCardSheet {
  public:
    int _itemId = 0;
    int _sumDay = 0;
    double _extraOfflineTime = 0;
    int _mergeOnce = 0;
    int _dayGiftId = 0;
    double _minusStudyTechTime = 0;
    // The four benefit descriptions, in column order.
    std::array<std::string, 4> _desTab;
    // The card's offer in "C_mall.t1": its price, and the id the recharge request sends.
    int _shopId = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
