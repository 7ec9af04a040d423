/*
 * Fills one flat map of equipment records keyed by equipment id and answers single-record lookups
 * from it.
 */
#include "app/SheetManager/EquipmentSheetManager.h"

namespace harbor {

void EquipmentSheetManager::reloadEquipmentSheet() {
    readSheetMap("C_equip.t1", 9, SheetCheck::Width, _equipmentSheetMap, &EquipmentSheet::_equipmentId);
}

const EquipmentSheet* EquipmentSheetManager::getEquipmentSheet(int equipId) const {
    return findSheet(_equipmentSheetMap, equipId);
}

}  // namespace harbor
