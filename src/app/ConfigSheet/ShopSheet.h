#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A market offer: one row of "C_shop.t1". A buy offer (type 0) gives the goods for the price; a
// sell offer (type 1) is shown the other way round.
class ShopSheet {
  public:
    // 0 the buy list, 1 the sell list.
    int _shopType = 0;
    // The period during which the offer belongs to the market.
    int _timeLimit = 0;
    int _shopCell = 0;
    // The order id that the server names and the buy request sends.
    int _shopId = 0;
    int _itemId = 0;
    double _itemCount = 0;
    std::string _shopIcon;
    int _costItemId = 0;
    double _showPrice = 0;
    double _realPrice = 0;
    // Trades a day; only a value above 0 limits.
    int _buyLimitCount = 0;

    // Whether the day's trades of this order have used up its limit.
    bool isSoldOut(int tradeCountToday) const {
        return _buyLimitCount > 0 && tradeCountToday >= _buyLimitCount;
    }

    void readRow(SheetRow& row);
};

}  // namespace harbor
