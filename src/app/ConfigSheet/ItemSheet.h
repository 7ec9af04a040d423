#pragma once
#include <string>

namespace harbor {

class SheetRow;

// An item of the catalogue: one row of "C_item.t1".
class ItemSheet {
  public:
    int _idx = 0;
    std::string _name;
    std::string _desc;
    std::string _icon;
    // An EItemType value.
    int _itemType = 0;
    // 1 to 7.
    int _quality = 0;
    int _period = 0;
    // The currency received per unit sold; 0 or less: the item cannot be sold.
    int _sellItemId = 0;
    double _sellItemCount = 0;
    // An ItemBagType value; the bag lists the items above Invalid (0).
    int _itemBagType = 0;
    // Row number in the file, from 1.
    int _line = 0;

    bool canBeSold() const { return _sellItemId > 0; }

    void readRow(SheetRow& row);
};

}  // namespace harbor
