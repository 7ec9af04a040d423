#pragma once
#include <string_view>
#include <vector>

#include "app/ConfigSheet/AdviserComposeSheet.h"
#include "app/ConfigSheet/AdviserRecruitSheet.h"
#include "app/ConfigSheet/AdviserSheet.h"
#include "app/ConfigSheet/AdviserSkillSheet.h"
#include "app/ConfigSheet/AdviserTitleSheet.h"
#include "app/ConfigSheet/AdviserUpgradeSheet.h"
#include "app/ConfigSheet/DeComposeSheet.h"
#include "app/ConfigSheet/RecruitOddsSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The static data of advisers: the catalogue, levels, skills, titles, fragment recipes, recruit
// options and odds, and what a dismissal returns. Draws and promotions are the server's.
class AdviserSheetManager : public ConfigManagerSingleton<AdviserSheetManager> {
  public:
    // The eight readers below, in this order.
    void reloadSheet();
    void reloadAdviserSheet();
    void reloadAdviserUpgradeSheet();
    void reloadAdviserSkillSheet();
    void reloadAdviserTitleSheet();
    void reloadAdviserComposeSheet();
    void reloadAdviserRecruitSheet();
    void reloadRecruitOddsSheet();
    void reloadDecomposeSheet();

    // Also by numeric text. A miss logs the whole catalogue, then answers nullptr.
    const AdviserSheet* getAdviserSheetById(int id) const;
    const AdviserSheet* getAdviserSheetById(std::string_view id) const;
    // Every adviser id in file order, a repeated one twice; a copy the caller may sort.
    std::vector<int> getAllAdviserIdTab() const { return _allAdviserIdTab; }
    // nullptr beyond the top level.
    const AdviserUpgradeSheet* getAdviserUpgradeSheet(int level) const;
    // The highest level, walking from 1 up to the first missing one, that needs this title rank;
    // 0 when none does.
    int getAdviserMaxLevelByTitle(int titleLevel) const;
    // The number of consecutive levels from 1.
    int getAdviserSumLevel() const;
    const AdviserSkillSheet* getSkillSheet(int skillId, int level) const;
    const AdviserTitleSheet* getTitleSheet(int titleId) const;
    const AdviserComposeSheet* getComposeSheet(int itemId) const;
    const DeComposeSheet* getDecomposeSheet(int star) const;
    const AdviserRecruitSheet* getRecruitSheetByOptainId(int optainId) const;
    // Recruit type -> that type's options in file order; types in ascending order.
    const SheetListMap<AdviserRecruitSheet>& getRecruitSheetMap() const { return _recruitTypeSheetMap; }
    const std::vector<SheetPtr<AdviserRecruitSheet>>* getRecruitSheetVecByType(int ty) const;
    const std::vector<SheetPtr<RecruitOddsSheet>>* getOddsSheetVec(int oddsId) const;

    SheetMap<AdviserSheet> _adviserSheetMap;
    std::vector<int> _allAdviserIdTab;
    SheetMap<AdviserUpgradeSheet> _upgradeSheetMap;
    // skill id -> skill level -> record.
    SheetMap2<AdviserSkillSheet> _skillSheetMap;
    SheetMap<AdviserTitleSheet> _titleSheetMap;
    // fragment item id -> record.
    SheetMap<AdviserComposeSheet> _composeSheetMap;
    SheetMap<AdviserRecruitSheet> _recruitSheetMap;
    // The same records as _recruitSheetMap, repeated ids included.
    SheetListMap<AdviserRecruitSheet> _recruitTypeSheetMap;
    SheetListMap<RecruitOddsSheet> _oddsSheetMap;
    // star -> record.
    SheetMap<DeComposeSheet> _deComposeSheetMap;

  private:
    friend class ConfigManagerSingleton<AdviserSheetManager>;
    AdviserSheetManager() : ConfigManagerSingleton("AdviserSheetManager") {}

    void logMissingAdviser() const;
};

}  // namespace harbor
