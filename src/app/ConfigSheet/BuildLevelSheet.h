#pragma once
#include <array>

namespace harbor {

class SheetRow;

// One level of one building: one row of "C_build_lvup.t1".
class BuildLevelSheet {
  public:
    // A building that must stand at least at a level; used when _idx is above 0.
    struct DependentBuild {
        int _idx = 0;
        int _level = 0;
    };
    // An item and an amount; used when _type is above 0.
    struct Material {
        int _type = 0;
        double _count = 0;
    };

    int _idx = 0;
    int _level = 0;
    int _buildType = 0;
    int _needTech = 0;
    std::array<DependentBuild, 2> _dependentBuildArray{};
    double _needTime = 0;
    int _costPopulationType = 0;
    int _costPopulationCount = 0;
    std::array<Material, 4> _oneOffCostMaterialArray{};
    // Upkeep per 5 seconds, written positive.
    std::array<Material, 3> _continualCostMaterialArray{};
    // Small fields paired up against padding: the table has tens of thousands of rows.
    int _oneOffProduceType = 0;
    int _continualProduceType = 0;
    double _oneOffProduceCount = 0;
    double _continualProduceCount = 0;
    int _employeeItemId = 0;
    int _employeeCapacity = 0;
    double _employeeProduce = 0;
    int _speedUpCostItemId = 0;
    int _speedUpCostItemCount = 0;
    int _line = 0;

    // The upkeep of the first slot holding item `type`, else 0.
    double getContinualCostMaterialCount(int type) const;

    void readRow(SheetRow& row);
};

}  // namespace harbor
