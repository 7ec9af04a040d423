#pragma once

namespace harbor {

class ItemCell;

// What an item cell tells the screen that placed it (its _touchParentNode) of a tap; the screen
// reads the cell's _itemId and _itemSheet and decides what opens.
class ItemCellParent {
  public:
    virtual ~ItemCellParent() = default;
    virtual void itemCellClicked(ItemCell* cell) = 0;
};

}  // namespace harbor
