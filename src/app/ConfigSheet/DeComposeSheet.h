#pragma once
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// What dismissing an adviser of a star returns: one row of "C_manager_decompose.t1".
class DeComposeSheet {
  public:
    int _starLevel = 0;
    // Exactly one pair, kept whatever its values.
    std::vector<ItemPair> _rewardTab;
    double _returnRate = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
