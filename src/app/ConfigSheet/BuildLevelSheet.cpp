/*
 * Fills one building-level record from a table row and looks up its upkeep by item.
 */
#include "app/ConfigSheet/BuildLevelSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

double BuildLevelSheet::getContinualCostMaterialCount(int type) const {
    // Slots are tried in column order, so if two slots hold the same type the first count is
    // returned and the two are not added up.
    for (const auto& material : _continualCostMaterialArray)
        if (material._type == type) return material._count;
    return 0;
}

void BuildLevelSheet::readRow(SheetRow& row) {
    _line = row.line();
    row.cells(_idx, _level, _buildType, _needTech);
    for (auto& dependent : _dependentBuildArray) row.cells(dependent._idx, dependent._level);
    row.cells(_needTime, _costPopulationType, _costPopulationCount);
    for (auto& material : _oneOffCostMaterialArray) row.cells(material._type, material._count);
    for (auto& material : _continualCostMaterialArray) row.cells(material._type, material._count);
    // The arguments follow the columns, not the member order, so _oneOffProduceCount is read
    // before _continualProduceType.
    row.cells(_oneOffProduceType, _oneOffProduceCount, _continualProduceType, _continualProduceCount,
              _employeeItemId, _employeeCapacity, _employeeProduce, _speedUpCostItemId,
              _speedUpCostItemCount);
}

}  // namespace harbor
