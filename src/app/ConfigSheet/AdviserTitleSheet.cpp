/*
 * Reads the extra ability last, after the cost pairs, although the class declares it before them.
 */
#include "app/ConfigSheet/AdviserTitleSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserTitleSheet::readRow(SheetRow& row) {
    row.cells(_titleId, _titleName, _costSelfCount)
        .itemPairs(_upgradeCostItemTab, 2)
        .cells(_extraAddProperty);
}

}  // namespace harbor
