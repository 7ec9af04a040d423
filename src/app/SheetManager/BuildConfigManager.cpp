/*
 * Loads the building kinds and their levels and answers lookups by building id and level. Building
 * records are also chained to their neighbours in the file, which is why they are read as separate
 * records while the levels share one block. The two tables reload independently, and the level
 * count looks at the level rows alone.
 */
#include "app/SheetManager/BuildConfigManager.h"

#include "app/NumberText.h"
#include "host/Log.h"

namespace harbor {

namespace {
// A tap column that would divide by zero turns that part of tapping off; said once, at load.
void logTapColumns(const BuildBaseSheet& sheet) {
    // Rows with a tap item of 0 or below are not reported, whatever their other tap columns hold.
    if (sheet._clickFetchItemIdx <= 0) return;
    const std::string row =
        "C_build.t1 line " + std::to_string(sheet._line) + ": building " + std::to_string(sheet._idx);
    if (!sheet.isTapHarvest())
        host::log(row + " takes " + numberText(sheet._clickFetchItemCount) + " per tap from a pool of " +
                  std::to_string(sheet._clickFetchMaxCount) + ", no tap harvest");
    else if (sheet.tapPoolGrowthPerSecond() == 0)
        host::log(row + " regrows its tap pool in " + numberText(sheet._clickFetchRecover) +
                  " seconds, no regrowth");
}
}  // namespace

void BuildConfigManager::reloadBuildBaseSheet() {
    _buildBaseSheetMap.clear();
    // Outlives the single row so that each record can be linked to the one before. The links
    // follow file order, not ids: rows 3, 1, 2 are chained 3-1-2, the first without a predecessor
    // and the last without a successor.
    std::shared_ptr<BuildBaseSheet> previous;
    const SheetLoad load(_buildBaseSheetMap);
    readSeparateSheets<BuildBaseSheet>("C_build.t1", 22, SheetCheck::Width,
                                       [&](std::shared_ptr<BuildBaseSheet> sheet) {
                                           if (previous) {
                                               sheet->_preSheet = previous;
                                               previous->_nextSheet = sheet;
                                           }
                                           // A copy, since the record is still needed below; the
                                           // move into the map comes last because it leaves
                                           // `sheet` null.
                                           previous = sheet;
                                           logTapColumns(*sheet);
                                           _buildBaseSheetMap.loadSlot(sheet->_idx) = std::move(sheet);
                                       });
}

void BuildConfigManager::reloadBuildLevelSheet() {
    _buildLevelSheetMap.clear();
    const SheetLoad load(_buildLevelSheetMap);
    readSheets<BuildLevelSheet>(
        "C_build_lvup.t1", 34, SheetCheck::Width, [&](std::shared_ptr<BuildLevelSheet> sheet) {
            // A later row with the same building and level replaces the earlier one.
            _buildLevelSheetMap.loadSlot(sheet->_idx).loadSlot(sheet->_level) = std::move(sheet);
        });
}

const BuildBaseSheet* BuildConfigManager::getBuildBaseSheetByIdx(int idx) const {
    return findSheet(_buildBaseSheetMap, idx);
}

const BuildBaseSheet* BuildConfigManager::getBuildBaseSheetByIdx(std::string_view idx) const {
    return findSheet(_buildBaseSheetMap, idx);
}

const BuildLevelSheet* BuildConfigManager::getBuildLevelSheetIdxAndLevel(int idx, int level) const {
    return findSheetLogged(_buildLevelSheetMap, "getBuildLevelSheetIdxAndLevel", "idx", idx, "level", level);
}

int BuildConfigManager::getConfigBuildingMaxLevel(int buildingSheetIdx) const {
    HARBOR_ASSERT(buildingSheetIdx > 0, "");
    // Counting ends at the first gap: levels 1, 2 and 4 give 2.
    return countConsecutiveKeys(_buildLevelSheetMap, buildingSheetIdx);
}

}  // namespace harbor
