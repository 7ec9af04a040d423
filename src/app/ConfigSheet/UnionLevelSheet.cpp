/*
 * Loads one union level; GuildSheet reads the same columns, so a new or moved column has to be
 * added to both readRow() methods.
 */
#include "app/ConfigSheet/UnionLevelSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void UnionLevelSheet::readRow(SheetRow& row) {
    row.cells(_unionLevel, _unionExpId, _unionExp, _maxMemberNum, _maxViceMasterNum, _eldersNum, _elitesNum,
              _signInDropId);
}

}  // namespace harbor
