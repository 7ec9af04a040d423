/*
 * Loads the return for one star level.
 */
#include "app/ConfigSheet/DeComposeSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void DeComposeSheet::readRow(SheetRow& row) {
    ItemPair reward;
    row.cells(_starLevel, reward._itemId, reward._itemCount, _returnRate);
    // assign() replaces the old list, so a second read still leaves one pair.
    _rewardTab.assign(1, reward);
}

}  // namespace harbor
