#pragma once
#include <string>
#include <vector>

namespace harbor {

class SheetRow;

// A period (era) and what leaving it takes: one row of "C_time.t1".
class PeriodSheet {
  public:
    int _idx = 0;
    std::string _name;
    int _needMainQuestStep = 0;
    std::string _upgradeToNextPeriodBuildingSpec;
    std::string _upgradeToNextPeriodTechSpec;
    int _periodReward = 0;
    double _offlineDuration = 0;
    // The ids of the two spec cells, in cell order.
    std::vector<int> _upgradeToNextPeriodBuildingArray;
    std::vector<int> _upgradeToNextPeriodTechArray;

    void readRow(SheetRow& row);
    // The numbers of a "|"-separated list; empty pieces and pieces that are not whole numbers add
    // nothing.
    static std::vector<int> parseIdList(const std::string& spec);
};

}  // namespace harbor
