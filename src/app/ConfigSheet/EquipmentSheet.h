#pragma once
#include <string>

namespace harbor {

class SheetRow;

// An equipment item: one row of "C_equip.t1". The id is the item id of the equipment.
class EquipmentSheet {
  public:
    int _equipmentId = 0;
    // The slot, an EquipmentType value (1 to 4).
    int _type = 0;
    // The equipment a compose makes, and what one compose costs.
    int _composeEquId = 0;
    int _composeCostEquCount = 0;
    int _composeCostItemId = 0;
    double _composeCostItemCount = 0;
    int _propertyId = 0;
    double _propertyValue = 0;
    // The large picture; the small one is the item's icon.
    std::string _pic;

    bool isComposable() const { return _composeEquId > 0 && _composeCostItemCount > 0; }

    void readRow(SheetRow& row);
};

}  // namespace harbor
