#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A daily quest, or a step of the daily progress chest (quest id 99): one row of "C_daily.t1".
class DailyQuestSheet {
  public:
    // The id that marks a step of the daily progress chest.
    static constexpr int kChestQuestId = 99;

    int _questId = 0;
    std::string _name;
    // Sent with the claim of the reward.
    int _stepIdx = 0;
    // The key under which the server reports the day's progress.
    int _conditionType = 0;
    double _conditionValue = 0;
    // Up to two rewards; only pairs with id and count above 0, in column order.
    std::vector<ItemPair> _rewardItemTab;

    void readRow(SheetRow& row);
};

}  // namespace harbor
