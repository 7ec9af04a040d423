#pragma once

namespace harbor {

class SheetRow;

// The refresh rule of one market list: one row of "C_shop_cd.t1".
class ShopCDSheet {
  public:
    // 0 the buy list, 1 the sell list.
    int _shopType = 0;
    int _refreshType = 0;
    double _cd = 0;
    // What a refresh beyond the free ones costs.
    int _costType = 0;
    double _costPrice = 0;
    // A refresh is free while the day's refresh count is below this.
    int _freeTimes = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
