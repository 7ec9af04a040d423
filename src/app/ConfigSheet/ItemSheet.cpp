/*
 * Loads one catalogue item and its row number; canBeSold() tests the sell currency read here.
 */
#include "app/ConfigSheet/ItemSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void ItemSheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_idx, _name, _desc, _icon, _itemType, _quality, _period, _sellItemId, _sellItemCount,
              _itemBagType);
}

}  // namespace harbor
