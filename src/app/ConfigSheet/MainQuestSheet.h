#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A quest of the main quest line: one row of "C_quest.t1".
class MainQuestSheet {
  public:
    int _questId = 0;
    std::string _name;
    int _conditionType = 0;
    // Building, tech or item id; for a period condition the period to reach.
    int _conditionId = 0;
    double _conditionValue = 0;
    // Up to two rewards; only pairs with id and count above 0, in column order.
    std::vector<ItemPair> _rewardItemTab;
    std::string _dialogueStr;

    void readRow(SheetRow& row);
    // The progress at which the quest is reached.
    double target() const;
};

}  // namespace harbor
