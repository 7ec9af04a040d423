/*
 * Reads the same six columns as UnionCreateSheet, so a changed table layout concerns both classes.
 */
#include "app/ConfigSheet/GuildCreateSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GuildCreateSheet::readRow(SheetRow& row) {
    row.cells(_needPeriod, _needItemId, _needItemNum, _applyGuildMaxNum, _guildApplyListMaxNum, _rejoinCD);
}

}  // namespace harbor
