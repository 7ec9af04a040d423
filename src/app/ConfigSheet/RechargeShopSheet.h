#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A recharge offer: one row of "C_mall.t1".
class RechargeShopSheet {
  public:
    // The order id that the recharge request sends.
    int _shopId = 0;
    int _itemId = 0;
    // "-1": the offer shows the icon of its item.
    std::string _iconStr;
    double _itemCount = 0;
    int _costItemId = 0;
    // The price in yuan.
    double _costItemCount = 0;
    double _originalPrice = 0;
    // A drop id, -1 for none.
    int _giftId = 0;
    // Listed in the recharge shop when above 0.
    int _bInShop = 0;
    int _showSellRecordType = 0;
    int _redPackeCount = 0;

    bool hasOwnIcon() const { return _iconStr != "-1"; }
    bool isInShop() const { return _bInShop > 0; }

    void readRow(SheetRow& row);
};

}  // namespace harbor
