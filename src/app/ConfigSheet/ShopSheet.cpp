/*
 * Loads one market offer; the last cell drives isSoldOut(), so a limit of 3 is used up at the
 * third trade.
 */
#include "app/ConfigSheet/ShopSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void ShopSheet::readRow(SheetRow& row) {
    row.cells(_shopType, _timeLimit, _shopCell, _shopId, _itemId, _itemCount, _shopIcon, _costItemId,
              _showPrice, _realPrice, _buyLimitCount);
}

}  // namespace harbor
