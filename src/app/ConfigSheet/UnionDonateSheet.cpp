/*
 * Loads one donation option: the item given first, then up to three reward pairs.
 */
#include "app/ConfigSheet/UnionDonateSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionDonateSheet::readRow(SheetRow& row) {
    row.cells(_itemId, _itemCount).itemPairs(_rewardItemTab, 3);
}

}  // namespace harbor
