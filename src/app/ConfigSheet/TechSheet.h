#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A tech of the tech tree: one row of "C_tech.t1".
class TechSheet {
  public:
    // Small fields paired up against padding: the table has tens of thousands of rows.
    int _techId = 0;
    int _preTechId = 0;
    std::string _name;
    std::string _des;
    std::string _pic;
    double _needTime = 0;
    // Up to three costs; only pairs with id and count above 0, in slot order.
    std::vector<ItemPair> _needItemTab;
    int _timeLimit = 0;
    int _connectedBuildId = 0;
    // Output bonus of the connected building, per ten thousand.
    double _addition = 0;
    int _speedUpCostItemId = 0;
    int _speedUpCostItemCount = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
