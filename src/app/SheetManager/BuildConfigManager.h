#pragma once
#include <string_view>

#include "app/ConfigSheet/BuildBaseSheet.h"
#include "app/ConfigSheet/BuildLevelSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The building kinds ("C_build.t1") and their levels ("C_build_lvup.t1").
class BuildConfigManager : public ConfigManagerSingleton<BuildConfigManager> {
  public:
    void reloadBuildBaseSheet();
    void reloadBuildLevelSheet();

    // By building id, also given as numeric text; nullptr on a miss.
    const BuildBaseSheet* getBuildBaseSheetByIdx(int idx) const;
    const BuildBaseSheet* getBuildBaseSheetByIdx(std::string_view idx) const;
    // nullptr on a miss, which is logged.
    const BuildLevelSheet* getBuildLevelSheetIdxAndLevel(int idx, int level) const;
    // The number of consecutive levels 1, 2, ... of a building (0 without level rows). Asserts
    // that the id is above 0.
    int getConfigBuildingMaxLevel(int buildingSheetIdx) const;

    SheetMap<BuildBaseSheet> _buildBaseSheetMap;
    // building id -> level -> record; read directly to count levels.
    SheetMap2<BuildLevelSheet> _buildLevelSheetMap;

  private:
    friend class ConfigManagerSingleton<BuildConfigManager>;
    BuildConfigManager() : ConfigManagerSingleton("BuildConfigManager") {}
};

}  // namespace harbor
