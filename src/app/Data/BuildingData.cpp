/*
 * Answers what state a ground is in and advances its countdown and tap pool. The state tests build
 * on each other: missing prerequisites lock the ground, then merge steps are bought, then a
 * building can be placed. Table rows are cached on first use, which is why a change of building or
 * level must be followed by resetSheet. Time comes only from update, whose whole-second crossings
 * drive the countdown, the pool and the reporting of taps, all measured on the record's own timer.
 */
#include "app/Data/BuildingData.h"

#include <algorithm>

#include "app/AssertionFailure.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/SecondCrossing.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"

namespace harbor {

namespace {

// Taps are reported once this many seconds have passed since the last one, so a burst goes as one
// request.
constexpr double kClickFetchReportDelay = 3;

const BuildConfigManager& buildTables() {
    const BuildConfigManager* tables = BuildConfigManager::getInstance();
    HARBOR_ASSERT(tables != nullptr, "the building tables are not loaded");
    return *tables;
}

// The cached rows are shared with the table, so a record never holds a dangling row.
template <class Sheet>
SheetPtr<Sheet> sharedRow(const SheetMap<Sheet>& rows, int key) {
    auto row = rows.find(key);
    return row == rows.end() ? nullptr : row->second;
}

}  // namespace

std::shared_ptr<BuildingData> BuildingData::create() {
    return std::shared_ptr<BuildingData>(new BuildingData());
}

bool BuildingData::isNeedBuildDependentBuildings() const {
    // Once a ground has a merge step it is never locked again.
    return _mergeStep == 0 && !prerequisitesMet();
}

bool BuildingData::prerequisitesMet() const {
    return getMissingDependentBuildings().empty();
}

std::vector<BuildLevelSheet::DependentBuild> BuildingData::getMissingDependentBuildings() const {
    // The level 1 row is used whatever the current level is, because prerequisites only guard the
    // first build.
    const BuildLevelSheet* first = buildTables().getBuildLevelSheetIdxAndLevel(_buildingSheetIdx, 1);
    HARBOR_ASSERT(first != nullptr, "building " + std::to_string(_buildingSheetIdx) + " has no level 1 row");
    const BuildingManager* registry = BuildingManager::getInstance();
    HARBOR_ASSERT(registry != nullptr, "the ground registry does not exist");
    std::vector<BuildLevelSheet::DependentBuild> missing;
    // An entry with index 0 names no building and is skipped. The others need a ground that the
    // registry matches on both building and level.
    for (const BuildLevelSheet::DependentBuild& d : first->_dependentBuildArray)
        if (d._idx != 0 && !registry->getBuildingDataBySheetIdxAndLevel(d._idx, d._level))
            missing.push_back(d);
    return missing;
}

bool BuildingData::isNeedMerge() const {
    // With 3 merge steps, an unlocked ground at steps 0 to 2 still needs merging; at step 3
    // isNeedBuild takes over as long as the level is 0.
    return !isNeedBuildDependentBuildings() && _mergeStep < getMaxMergeIdx();
}

bool BuildingData::isNeedBuild() const {
    return _mergeStep == getMaxMergeIdx() && _buildingLevel == 0;
}

int BuildingData::getBuildingFinishLevel() const {
    if (isBuildingFinish()) return _buildingLevel;
    // The stored level is already the target: an upgrade to level 5 reports 4, and a first build
    // to level 1 reports 0.
    if (isBuildingCDing()) return _buildingLevel - 1;
    return 0;
}

int BuildingData::getMaxMergeIdx() const {
    const GroundConfigManager* grounds = GroundConfigManager::getInstance();
    HARBOR_ASSERT(grounds != nullptr, "the ground tables are not loaded");
    int steps = countConsecutiveKeys(grounds->_groundBuySheetMap, _groundIdx);
    HARBOR_ASSERT(steps > 0, "ground " + std::to_string(_groundIdx) + " has no merge steps");
    return steps;
}

const BuildBaseSheet& BuildingData::getBuildingBaseSheet() const {
    // The cache is mutable so that const getters can fill it. It is not checked against the
    // current building index, so a stale row stays until resetSheet.
    if (!_buildingBaseSheet) {
        _buildingBaseSheet = sharedRow(buildTables()._buildBaseSheetMap, _buildingSheetIdx);
        HARBOR_ASSERT(_buildingBaseSheet != nullptr,
                      "ground " + std::to_string(_groundIdx) + ": no building " +
                          std::to_string(_buildingSheetIdx) + " in the building table");
    }
    return *_buildingBaseSheet;
}

const BuildLevelSheet& BuildingData::getBuildingLevelSheet() const {
    if (!_buildingLevelSheet) {
        const auto& buildings = buildTables()._buildLevelSheetMap;
        auto levels = buildings.find(_buildingSheetIdx);
        // An unknown building and an unknown level both leave the row null and end in the same
        // assertion.
        if (levels != buildings.end()) _buildingLevelSheet = sharedRow(levels->second, _buildingLevel);
        HARBOR_ASSERT(_buildingLevelSheet != nullptr, "ground " + std::to_string(_groundIdx) + ": no level " +
                                                          std::to_string(_buildingLevel) + " of building " +
                                                          std::to_string(_buildingSheetIdx) +
                                                          " in the building table");
    }
    return *_buildingLevelSheet;
}

void BuildingData::resetSheet() {
    _buildingBaseSheet.reset();
    _buildingLevelSheet.reset();
}

std::string BuildingData::getNameString() const {
    return TLocalizedString(getBuildingBaseSheet()._name);
}

bool BuildingData::isIntervalToClickFetch() const {
    // The table gives the interval in milliseconds and the timer runs in seconds: 1500 means a
    // wait of 1.5 seconds.
    return _timer - _clickFetchLastTimer >= getBuildingBaseSheet()._clickFetchInterval / 1000.0;
}

void BuildingData::clickFetchAddCache() {
    ++_clickFetchCachedCount;
    // Each tap also restarts the reporting delay, so a steady run of taps is held back until it
    // pauses.
    _clickFetchLastTimer = _timer;
}

void BuildingData::tryToSyncClickFetch() {
    // The comparison is strict: taps at 10, 11 and 12 are not sent at exactly 15, but go as one
    // request for 3 on the next whole-second tick.
    if (_clickFetchCachedCount <= 0 || _timer - _clickFetchLastTimer <= kClickFetchReportDelay) return;
    GameNetManager::getInstance()->requestClickFetchResource(_groundIdx, _clickFetchCachedCount);
    // The last tap time stays: the tap interval still counts from it.
    _clickFetchCachedCount = 0;
}

bool BuildingData::onWholeSecond() {
    // The answer is kept until the end so that an expired countdown does not hold up the pool or
    // the tap report.
    const bool asksCountdowns = tickCountdown();
    if (isTypeCanClickFetch()) regrowClickFetchPool();
    tryToSyncClickFetch();
    return asksCountdowns;
}

bool BuildingData::tickCountdown() {
    if (!isBuildingCDing()) return false;
    // The tick that goes from 1 to 0 already asks for the countdowns, and later ticks ask again
    // until the status changes.
    if (_buildingCD > 0) --_buildingCD;
    // Until the finished push takes the ground out of building; a countdown the server gave below
    // 0 has run out as well.
    return _buildingCD <= 0;
}

void BuildingData::regrowClickFetchPool() {
    const BuildBaseSheet& row = getBuildingBaseSheet();
    // The cap applies after the growth: 98 plus 5 with a maximum of 100 gives 100. An amount set
    // above the maximum is also pulled down to it.
    _clickFetchCurrentStorageCount = std::min(_clickFetchCurrentStorageCount + row.tapPoolGrowthPerSecond(),
                                              static_cast<double>(row._clickFetchMaxCount));
}

}  // namespace harbor
