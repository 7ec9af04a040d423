#pragma once

namespace harbor {

// One item and an amount: the element of cost, reward and drop lists.
struct ItemPair {
    int _itemId = 0;
    double _itemCount = 0;

    bool operator==(const ItemPair&) const = default;
};

}  // namespace harbor
