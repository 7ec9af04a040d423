/*
 * Loads one recharge offer; the icon and shop flag read here are what hasOwnIcon() and isInShop()
 * test.
 */
#include "app/ConfigSheet/RechargeShopSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void RechargeShopSheet::readRow(SheetRow& row) {
    row.cells(_shopId, _itemId, _iconStr, _itemCount, _costItemId, _costItemCount, _originalPrice, _giftId,
              _bInShop, _showSellRecordType, _redPackeCount);
}

}  // namespace harbor
