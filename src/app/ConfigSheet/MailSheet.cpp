/*
 * Loads one mail template; placeholders in the body stay unfilled here.
 */
#include "app/ConfigSheet/MailSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void MailSheet::readRow(SheetRow& row) {
    row.cells(_indx, _titleStr, _contentStr);
}

}  // namespace harbor
