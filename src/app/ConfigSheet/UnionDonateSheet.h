#pragma once
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A donation option of the union: one row of "C_guild_donate.t1".
class UnionDonateSheet {
  public:
    // Also the key of the donation record in the union state.
    int _itemId = 0;
    double _itemCount = 0;
    // Up to three rewards; only pairs with id and count above 0, in column order.
    std::vector<ItemPair> _rewardItemTab;

    void readRow(SheetRow& row);
};

}  // namespace harbor
