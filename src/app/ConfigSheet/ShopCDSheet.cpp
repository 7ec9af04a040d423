/*
 * Loads one refresh rule; the cost cells come before the free refresh count.
 */
#include "app/ConfigSheet/ShopCDSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void ShopCDSheet::readRow(SheetRow& row) {
    row.cells(_shopType, _refreshType, _cd, _costType, _costPrice, _freeTimes);
}

}  // namespace harbor
