/*
 * Reads the cost pairs between the level and the needed adviser level; the column order differs
 * from the field order.
 */
#include "app/ConfigSheet/AdviserSkillSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void AdviserSkillSheet::readRow(SheetRow& row) {
    row.cells(_skillId, _skillName, _skillIcon, _skillLevel)
        .itemPairs(_upgradeCostItemTab, 2)
        .cells(_upgradeNeedAdviserLevel, _propertyId, _propertyValue);
}

}  // namespace harbor
