/*
 * Loads the path points into a map nested by path and point, and works out from it which point
 * follows another on a closed loop.
 */
#include "app/SheetManager/PathConfigManager.h"

namespace harbor {

void PathConfigManager::reloadPathSheet() {
    readSheetMap2("C_path.t1", 4, SheetCheck::Width, _pathSheetMap, &PathSheet::_pathId,
                  &PathSheet::_pointId);
}

const SheetMap<PathSheet>* PathConfigManager::getPathSheetById(int pathId) const {
    return findSheetGroup(_pathSheetMap, pathId);
}

const SheetMap<PathSheet>* PathConfigManager::getPathSheetById(std::string_view pathId) const {
    return findSheetGroup(_pathSheetMap, pathId);
}

const PathSheet* PathConfigManager::getPointSheetByPathPointId(int pathId, int pointId) const {
    return findSheet(_pathSheetMap, pathId, pointId);
}

int PathConfigManager::getPathPointCount(int pathId) const {
    return countConsecutiveKeys(_pathSheetMap, pathId);
}

int PathConfigManager::getNextPointId(int pathId, int pointId) const {
    const int count = getPathPointCount(pathId);
    // Point ids start at 1, so 0 is free to mean that there is no point to drive to.
    if (count == 0) return 0;
    // With four points, 1 gives 2, 3 gives 4, and 4 wraps to 1. An id outside the range, such as 0
    // or 9, also restarts at 1.
    return pointId >= 1 && pointId < count ? pointId + 1 : 1;
}

}  // namespace harbor
