#pragma once
#include <array>
#include <memory>
#include <string>

namespace harbor {

class SheetRow;

// A building kind: one row of "C_build.t1".
class BuildBaseSheet {
  public:
    // A predecessor slot; used when _id is above 0.
    struct PreBuild {
        int _id = 0;
        int _level = 0;
    };
    static constexpr int kPreBuildSlots = 5;

    int _idx = 0;
    std::string _name;
    std::string _pic;
    std::string _aniFilePrefix;
    int _buildingIndustryType = -1;
    std::array<PreBuild, kPreBuildSlots> _preBuildArray{};
    int _clickFetchItemIdx = 0;
    double _clickFetchItemCount = 0;
    int _clickFetchInterval = 0;
    int _clickFetchMaxCount = 0;
    double _clickFetchRecover = 0;
    int _adviserCapacity = 0;
    std::string _buildingSoundName;

    int _line = 0;
    // The records read just before and after this one. Weak: a row replaced by a later one with
    // the same id is gone from the map and so from the chain's owners.
    std::weak_ptr<const BuildBaseSheet> _preSheet;
    std::weak_ptr<const BuildBaseSheet> _nextSheet;

    // Tapping harvests only with an item, an amount per tap and a pool to take it from.
    bool isTapHarvest() const {
        return _clickFetchItemIdx > 0 && _clickFetchItemCount > 0 && _clickFetchMaxCount > 0;
    }
    // Pool units regained per second; none without a regrowth time.
    double tapPoolGrowthPerSecond() const { return _clickFetchRecover > 0 ? 1 / _clickFetchRecover : 0; }

    void readRow(SheetRow& row);
};

}  // namespace harbor
