/*
 * Reads the same eight columns as UnionLevelSheet, in the same order; change both together.
 */
#include "app/ConfigSheet/GuildSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GuildSheet::readRow(SheetRow& row) {
    row.cells(_level, _expId, _sumExp, _maxMember, _viceLeaderNum, _eldersNum, _elitesNum, _signInDropId);
}

}  // namespace harbor
