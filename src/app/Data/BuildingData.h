#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CommonEnum.h"
#include "app/ConfigSheet/BuildBaseSheet.h"
#include "app/ConfigSheet/BuildLevelSheet.h"
#include "app/Data/SecondCrossing.h"

namespace harbor {

// The client's record of one ground of the city map: how far it is bought, the building on it
// with its level, status and running countdown, the advisers and workers in it, and the local
// tap-to-harvest pool. Made and owned by the ground registry, one per ground index; written by the
// root's building handlers and the registry's own; ticked by the registry's clock.
class BuildingData {
  public:
    // A record with every field at its default; only the registry makes records.
    static std::shared_ptr<BuildingData> create();
    static std::shared_ptr<BuildingData> create2() { return create(); }

    // The ground states, in the order callers test them: the first that holds is the ground's.
    bool isNeedBuildDependentBuildings() const;
    // The prerequisites of the level-1 row that no ground meets, in row order.
    std::vector<BuildLevelSheet::DependentBuild> getMissingDependentBuildings() const;
    bool isNeedMerge() const;
    bool isNeedBuild() const;
    bool isBuildingInBuilding() const { return _buildingStatus == BuildingStatus::IN_BUILDING; }
    bool isBuildingInUpgrading() const { return _buildingStatus == BuildingStatus::IN_UPGRADING; }
    bool isBuildingFinish() const { return _buildingStatus == BuildingStatus::FINISH; }
    // Building or upgrading: a countdown runs.
    bool isBuildingCDing() const { return isBuildingInBuilding() || isBuildingInUpgrading(); }
    bool isBuildingInvalid() const { return _buildingStatus == BuildingStatus::INVALID; }
    bool isHaveBuilding() const { return _buildingServerUUID > 0; }

    // The level already reached: the target level less one while building or upgrading.
    int getBuildingFinishLevel() const;
    int getCD() const { return _buildingCD > 0 ? _buildingCD : 0; }
    // The ground's number of merge steps; every ground has at least one.
    int getMaxMergeIdx() const;

    // The table rows of the building and of its level, looked up on first use and kept until
    // resetSheet(); both must exist.
    const BuildBaseSheet& getBuildingBaseSheet() const;
    const BuildLevelSheet& getBuildingLevelSheet() const;
    // Whoever changes _buildingSheetIdx or _buildingLevel calls this afterwards.
    void resetSheet();
    std::string getNameString() const;

    // Tap-to-harvest. The city map's building widget takes the per-tap amount out of the pool
    // when the interval has passed and the pool holds it, then counts the tap here.
    bool isTypeCanClickFetch() const { return getBuildingBaseSheet().isTapHarvest(); }
    bool isIntervalToClickFetch() const;
    void clickFetchAddCache();
    // Reports the counted taps once more than 3 seconds have passed since the last one.
    void tryToSyncClickFetch();
    double getClickFetchCurrentStorageCount() const { return _clickFetchCurrentStorageCount; }
    void setClickFetchCurrentStorageCount(double amount) { _clickFetchCurrentStorageCount = amount; }
    int getClickFetchAllStorageCount() const { return getBuildingBaseSheet()._clickFetchMaxCount; }
    double getClickFetchStorageGrowCount() const { return getBuildingBaseSheet().tapPoolGrowthPerSecond(); }
    int getClickFetchItemIdx() const { return getBuildingBaseSheet()._clickFetchItemIdx; }
    double getClickFetchItemCount() const { return getBuildingBaseSheet()._clickFetchItemCount; }
    bool isEnoughToClickFetch() const { return _clickFetchCurrentStorageCount >= getClickFetchItemCount(); }
    int getProduceType() const { return getClickFetchItemIdx(); }
    double getProduceCount() const { return getClickFetchItemCount(); }
    bool canFarm() const { return false; }

    // The registry's clock passes every frame time here. On each whole second crossed: the
    // countdown steps down, the pool regrows, the taps are reported when due. Returns whether the
    // record asks for the running countdowns: its countdown has run out while it still builds.
    // The registry sends one request for all the records that ask in a frame.
    bool update(double delta) {
        const double before = _timer;
        _timer += delta;
        // Most frames cross no second: that test stays inline in the registry's walk.
        return crossesWholeSecond(before, _timer) && onWholeSecond();
    }

    int _groundIdx = 0;
    int _buildingSheetIdx = 0;
    int64_t _buildingServerUUID = 0;
    std::vector<int64_t> _adviserGuidTab;
    int _employeeCount = 0;
    int _mergeStep = 0;
    // Seconds left of the running build or upgrade, stepped down by the clock.
    int _buildingCD = 0;
    // The target level while building or upgrading.
    int _buildingLevel = 0;
    int _buildingStatus = BuildingStatus::INVALID;
    mutable std::shared_ptr<const BuildBaseSheet> _buildingBaseSheet;
    mutable std::shared_ptr<const BuildLevelSheet> _buildingLevelSheet;
    // The sum of the frame times passed to update.
    double _timer = 0;
    double _clickFetchCurrentStorageCount = 0;
    int _clickFetchCachedCount = 0;
    double _clickFetchLastTimer = 0;

  private:
    BuildingData() = default;

    bool prerequisitesMet() const;
    bool onWholeSecond();
    // One whole-second tick of the countdown; true when it asks for the running countdowns.
    bool tickCountdown();
    void regrowClickFetchPool();
};

}  // namespace harbor
