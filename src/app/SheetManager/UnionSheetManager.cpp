/*
 * Loads the six union tables into their holders and answers lookups from them, with no loading on
 * demand. Levels, badges and ranks go into maps by number, donations into a list, and founding
 * rules and red packets into single records that are never null, because their getters dereference
 * them. Lookups return plain pointers or references that do not own the record, so a reload or
 * reset can end its life unless a SheetPtr still holds it.
 */
#include "app/SheetManager/UnionSheetManager.h"

namespace harbor {

void UnionSheetManager::reloadUnionSheet() {
    reloadUnionCreateSheet();
    reloadUnionLevelSheet();
    reloadUnionFlagSheet();
    reloadUnionDonateSheet();
    reloadRedPackeSheet();
    reloadUnionPowerSheet();
}

void UnionSheetManager::reloadUnionCreateSheet() {
    // An empty record stands in first, so the getter has something to return even if the table has
    // no rows.
    _createUnionConditionSheet = std::make_shared<UnionCreateSheet>();
    // The rows after the first are not read.
    readRows("C_guild_create.t1", 6, SheetCheck::None, [&](SheetRow& row) {
        if (row.line() == 1) _createUnionConditionSheet = sheetFromRow<UnionCreateSheet>(row);
    });
}

void UnionSheetManager::reloadUnionLevelSheet() {
    readSheetMap("C_guild.t1", 8, SheetCheck::None, _unionLevelSheetMap, &UnionLevelSheet::_unionLevel);
}

void UnionSheetManager::reloadUnionFlagSheet() {
    readSheetMap("C_guild_head.t1", 3, SheetCheck::None, _unionFlagSheetMap, &UnionFlagSheet::_flagId);
}

void UnionSheetManager::reloadUnionDonateSheet() {
    // Rows are only appended below, so without this a second reload would list each donation
    // twice.
    _unionDonateSheetTab.clear();
    readSheets<UnionDonateSheet>("C_guild_donate.t1", 8, SheetCheck::None,
                                 [&](auto sheet) { _unionDonateSheetTab.push_back(std::move(sheet)); });
}

void UnionSheetManager::reloadRedPackeSheet() {
    _redPackeSheet = std::make_shared<UnionRedPackeSheet>();
    // Each row replaces the record before it, which is why the last one remains.
    readSheets<UnionRedPackeSheet>("C_guild_config.t1", 3, SheetCheck::None,
                                   [&](auto sheet) { _redPackeSheet = std::move(sheet); });
}

void UnionSheetManager::reloadUnionPowerSheet() {
    readSheetMap("C_guild_power.t1", 13, SheetCheck::None, _unionPowerSheetMap,
                 &UnionPowerSheet::_professionLevel);
}

void UnionSheetManager::reset() {
    BaseConfigManager::reset();
    // The single records are replaced by empty ones rather than set to null, since
    // getCreateUnionConditionSheet and getUnionRedPackeSheet return references through them.
    _createUnionConditionSheet = std::make_shared<UnionCreateSheet>();
    _unionLevelSheetMap.clear();
    _unionPowerSheetMap.clear();
    _unionFlagSheetMap.clear();
    _unionDonateSheetTab.clear();
    _redPackeSheet = std::make_shared<UnionRedPackeSheet>();
}

const UnionLevelSheet* UnionSheetManager::getUnionLevelSheet(int level) const {
    return findSheet(_unionLevelSheetMap, level);
}

const UnionPowerSheet* UnionSheetManager::getUnionPowerSheet(int professionLevel) const {
    return findSheet(_unionPowerSheetMap, professionLevel);
}

const UnionFlagSheet* UnionSheetManager::getUnionFlagSheet(int flagId) const {
    return findSheet(_unionFlagSheetMap, flagId);
}

std::vector<const UnionFlagSheet*> UnionSheetManager::getUnionFlagSheetVecByUnionLevel(int level) const {
    std::vector<const UnionFlagSheet*> flags;
    for (const auto& [flagId, flag] : _unionFlagSheetMap)
        if (flag->_needUnionLevel <= level) flags.push_back(flag.get());
    return flags;
}

// Relies on the badge map being walked in ascending id. If badge 2 needs level 3 while badges 4
// and 7 need level 1, the filter gives 4 and 7, and 4 is returned.
const UnionFlagSheet* UnionSheetManager::getDefaultsFlag() const {
    auto flags = getUnionFlagSheetVecByUnionLevel(1);
    return flags.empty() ? nullptr : flags.front();
}

}  // namespace harbor
