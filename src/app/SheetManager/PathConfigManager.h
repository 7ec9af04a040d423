#pragma once
#include <string_view>

#include "app/ConfigSheet/PathSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The paths that street-event cars drive ("C_path.t1"), as numbered points on the map.
class PathConfigManager : public ConfigManagerSingleton<PathConfigManager> {
  public:
    void reloadPathSheet();

    // The points of a path (point -> record), also by numeric text; nullptr on a miss.
    const SheetMap<PathSheet>* getPathSheetById(int pathId) const;
    const SheetMap<PathSheet>* getPathSheetById(std::string_view pathId) const;
    // nullptr when the path or the point does not exist.
    const PathSheet* getPointSheetByPathPointId(int pathId, int pointId) const;
    // The number of consecutive points 1, 2, ... of a path; 0 for an unknown one.
    int getPathPointCount(int pathId) const;
    // The point a car drives to after `pointId`: the next one, and point 1 after the last. 0 when
    // the path has no points.
    int getNextPointId(int pathId, int pointId) const;

    // path id -> point -> record.
    SheetMap2<PathSheet> _pathSheetMap;

  private:
    friend class ConfigManagerSingleton<PathConfigManager>;
    PathConfigManager() : ConfigManagerSingleton("PathConfigManager") {}
};

}  // namespace harbor
