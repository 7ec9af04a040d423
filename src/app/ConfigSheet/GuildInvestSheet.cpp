/*
 * Loads one investment project; interest and duration keep the table's units, so code using them
 * must convert where needed.
 */
#include "app/ConfigSheet/GuildInvestSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void GuildInvestSheet::readRow(SheetRow& row) {
    row.cells(_projectId, _projectName, _projectMoneyType, _projectMoneyCount, _projectInterest,
              _projectDuration, _projectNeedGuildLevel, _projectRewardDropId, _projectIcon, _projectDesc);
}

}  // namespace harbor
