/*
 * Fills a catalogue entry from one row, with the arguments in the order of the columns.
 */
#include "app/ConfigSheet/AdviserSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserSheet::readRow(SheetRow& row) {
    row.cells(_adviserId, _name, _infoStr, _headIcon, _halfPic, _pic, _star, _propertyId, _propertyValue,
              _skillId, _dropRate);
}

}  // namespace harbor
