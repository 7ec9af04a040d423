/*
 * Fills the adviser tables from their files and answers lookups from the maps in memory. A reload
 * empties its own maps first, which drops their hold on the old records, so a pointer from a
 * getter must not be kept across a reload. Tables with one record per key keep the last row of a
 * repeated key, while the recruit-type and odds tables gather rows into lists in file order. The
 * getters load nothing themselves, so a table has to be reloaded before it is asked.
 */
#include "app/SheetManager/AdviserSheetManager.h"

#include <string>

#include "host/Log.h"

namespace harbor {

void AdviserSheetManager::reloadSheet() {
    reloadAdviserSheet();
    reloadAdviserUpgradeSheet();
    reloadAdviserSkillSheet();
    reloadAdviserTitleSheet();
    reloadAdviserComposeSheet();
    reloadAdviserRecruitSheet();
    reloadRecruitOddsSheet();
    reloadDecomposeSheet();
}

void AdviserSheetManager::reloadAdviserSheet() {
    _adviserSheetMap.clear();
    // Emptied together with the map; otherwise a second reload would append the ids again.
    _allAdviserIdTab.clear();
    const SheetLoad load(_adviserSheetMap);
    readSheets<AdviserSheet>("C_manager.t1", 11, SheetCheck::Width, [&](std::shared_ptr<AdviserSheet> sheet) {
        // Ids 5, 7, 5 give a list of three but a map of two, where 5 leads to the later row. The
        // id is taken before the next line moves the record away.
        _allAdviserIdTab.push_back(sheet->_adviserId);
        _adviserSheetMap.loadSlot(sheet->_adviserId) = std::move(sheet);
    });
}

void AdviserSheetManager::reloadAdviserUpgradeSheet() {
    readSheetMap("C_manager_lvup.t1", 4, SheetCheck::Width, _upgradeSheetMap, &AdviserUpgradeSheet::_level);
}

void AdviserSheetManager::reloadAdviserSkillSheet() {
    // Skill id and level form the key together, so a later row replaces an earlier one only when
    // both match.
    readSheetMap2("C_skill.t1", 11, SheetCheck::Width, _skillSheetMap, &AdviserSkillSheet::_skillId,
                  &AdviserSkillSheet::_skillLevel);
}

void AdviserSheetManager::reloadAdviserTitleSheet() {
    readSheetMap("C_manager_title.t1", 8, SheetCheck::Width, _titleSheetMap, &AdviserTitleSheet::_titleId);
}

void AdviserSheetManager::reloadAdviserComposeSheet() {
    readSheetMap("C_manager_compose.t1", 4, SheetCheck::Width, _composeSheetMap,
                 &AdviserComposeSheet::_itemId);
}

void AdviserSheetManager::reloadAdviserRecruitSheet() {
    _recruitSheetMap.clear();
    _recruitTypeSheetMap.clear();
    const SheetLoad load(_recruitTypeSheetMap, _recruitSheetMap);
    readSheets<AdviserRecruitSheet>("C_manager_get.t1", 12, SheetCheck::Width,
                                    [&](std::shared_ptr<AdviserRecruitSheet> sheet) {
                                        // The list takes a copy of the pointer first, because the
                                        // move on the next line leaves `sheet` null. Two rows of
                                        // one type that share an id both stay in the type's list,
                                        // while the id map keeps just the second.
                                        _recruitTypeSheetMap.loadSlot(sheet->_type).push_back(sheet);
                                        _recruitSheetMap.loadSlot(sheet->_optainId) = std::move(sheet);
                                    });
}

void AdviserSheetManager::reloadRecruitOddsSheet() {
    _oddsSheetMap.clear();
    const SheetLoad load(_oddsSheetMap);
    readSheets<RecruitOddsSheet>(
        "C_manager_drop.t1", 3, SheetCheck::Width, [&](std::shared_ptr<RecruitOddsSheet> sheet) {
            // Rows with the same id are appended, not replaced: three rows under id 4 make one
            // list of three.
            _oddsSheetMap.loadSlot(sheet->_oddsSheetMapId).push_back(std::move(sheet));
        });
}

void AdviserSheetManager::reloadDecomposeSheet() {
    readSheetMap("C_manager_decompose.t1", 4, SheetCheck::Width, _deComposeSheetMap,
                 &DeComposeSheet::_starLevel);
}

const AdviserSheet* AdviserSheetManager::getAdviserSheetById(int id) const {
    const AdviserSheet* sheet = findSheet(_adviserSheetMap, id);
    if (!sheet) logMissingAdviser();
    return sheet;
}

const AdviserSheet* AdviserSheetManager::getAdviserSheetById(std::string_view id) const {
    const AdviserSheet* sheet = findSheet(_adviserSheetMap, id);
    if (!sheet) logMissingAdviser();
    return sheet;
}

// Writes one line per adviser after the heading, so a miss in a catalogue of 200 costs 201 log
// lines. Callers should not probe for ids that may not exist.
void AdviserSheetManager::logMissingAdviser() const {
    host::log("==========wrong==========");
    for (const auto& [id, sheet] : _adviserSheetMap) host::log(std::to_string(id) + " " + sheet->_name);
}

const AdviserUpgradeSheet* AdviserSheetManager::getAdviserUpgradeSheet(int level) const {
    return findSheet(_upgradeSheetMap, level);
}

int AdviserSheetManager::getAdviserMaxLevelByTitle(int titleLevel) const {
    int maxLevel = 0;
    // The loop has no upper bound of its own and ends at the first level without a record, so a
    // gap hides what lies above it. It does not stop at a level that needs another title: if
    // levels 1 to 4 need titles 1, 1, 2, 1, title 1 gives 4, title 2 gives 3 and title 3 gives 0.
    for (int level = 1;; ++level) {
        const AdviserUpgradeSheet* sheet = findSheet(_upgradeSheetMap, level);
        if (!sheet) return maxLevel;
        if (sheet->_needTitle == titleLevel) maxLevel = level;
    }
}

int AdviserSheetManager::getAdviserSumLevel() const {
    // Stops at a gap like the walk above: levels 1, 2 and 4 count as 2.
    return countConsecutiveKeys(_upgradeSheetMap);
}

const AdviserSkillSheet* AdviserSheetManager::getSkillSheet(int skillId, int level) const {
    return findSheet(_skillSheetMap, skillId, level);
}

const AdviserTitleSheet* AdviserSheetManager::getTitleSheet(int titleId) const {
    return findSheet(_titleSheetMap, titleId);
}

const AdviserComposeSheet* AdviserSheetManager::getComposeSheet(int itemId) const {
    return findSheet(_composeSheetMap, itemId);
}

const DeComposeSheet* AdviserSheetManager::getDecomposeSheet(int star) const {
    return findSheet(_deComposeSheetMap, star);
}

const AdviserRecruitSheet* AdviserSheetManager::getRecruitSheetByOptainId(int optainId) const {
    return findSheet(_recruitSheetMap, optainId);
}

const std::vector<SheetPtr<AdviserRecruitSheet>>* AdviserSheetManager::getRecruitSheetVecByType(
    int ty) const {
    return findSheetList(_recruitTypeSheetMap, ty);
}

const std::vector<SheetPtr<RecruitOddsSheet>>* AdviserSheetManager::getOddsSheetVec(int oddsId) const {
    return findSheetList(_oddsSheetMap, oddsId);
}

}  // namespace harbor
