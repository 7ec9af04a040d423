#include "app/ConfigSheet/UnionRedPackeSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionRedPackeSheet::readRow(SheetRow& row) {
    // The row has no separate amount column: the item id cell fills both.
    row.cells(_itemId);
    _itemCount = _itemId;
    row.cells(_giveLimitCount, _getLimitCount);
}

}  // namespace harbor
