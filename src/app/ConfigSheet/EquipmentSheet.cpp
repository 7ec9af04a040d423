/*
 * Loads one equipment row; the compose target and item cost read here decide what isComposable()
 * answers.
 */
#include "app/ConfigSheet/EquipmentSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void EquipmentSheet::readRow(SheetRow& row) {
    row.cells(_equipmentId, _type, _composeEquId, _composeCostEquCount, _composeCostItemId,
              _composeCostItemCount, _propertyId, _propertyValue, _pic);
}

}  // namespace harbor
