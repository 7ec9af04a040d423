#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// One step of an achievement: one row of "C_achievement.t1".
class AchievedSheet {
  public:
    int _achievedId = 0;
    std::string _name;
    // Step number within the achievement, sent with the claim.
    int _stepIdx = 0;
    int _conditionType = 0;
    // Building, tech or item id; for a period condition the period to reach.
    int _conditionId = 0;
    double _conditionValue = 0;
    // Up to two rewards; only pairs with id and count above 0, in column order.
    std::vector<ItemPair> _rewardItemTab;

    void readRow(SheetRow& row);
    // The progress at which the step is reached.
    double target() const;
};

}  // namespace harbor
