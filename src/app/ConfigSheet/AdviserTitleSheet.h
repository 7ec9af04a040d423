#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A title rank of advisers: one row of "C_manager_title.t1". The top rank has no next row.
class AdviserTitleSheet {
  public:
    int _titleId = 0;
    std::string _titleName;
    // Extra ability that this rank adds to the adviser's base ability.
    double _extraAddProperty = 0;
    // What the promotion to the next rank consumes: copies of the same adviser and items (the
    // pairs with id and count above 0, in column order).
    int _costSelfCount = 0;
    std::vector<ItemPair> _upgradeCostItemTab;

    void readRow(SheetRow& row);
};

}  // namespace harbor
