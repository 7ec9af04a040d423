#include "app/SheetManager/UnionSheetManager.h"

#include "app/SheetManager/WholeRowSheets.h"

namespace harbor {

namespace {

// Every whole row of an unchecked file into a map under its key.
template <class Sheet, class Key>
auto intoMap(const char* file, SheetMap<Sheet>& map, Key key) {
    return wholeRowSheets<Sheet>(file, [&map, key](std::shared_ptr<Sheet> sheet) {
        const int k = (*sheet).*key;
        slotInOrder(map, k) = std::move(sheet);
    });
}

}  // namespace

void UnionSheetManager::reloadUnionSheet() {
    reloadUnionCreateSheet();
    reloadUnionLevelSheet();
    reloadUnionFlagSheet();
    reloadUnionDonateSheet();
    reloadRedPackeSheet();
    reloadUnionPowerSheet();
}

void UnionSheetManager::reloadUnionCreateSheet() {
    _createUnionConditionSheet = std::make_shared<UnionCreateSheet>();
    const char* file = "C_guild_create.t1";
    auto keep = wholeRowSheets<UnionCreateSheet>(
        file, [&](auto sheet) { _createUnionConditionSheet = std::move(sheet); });
    // The rows after the first are not read.
    readRows(file, 6, SheetCheck::None, [&](SheetRow& row) {
        if (row.line() == 1) keep(row);
    });
}

void UnionSheetManager::reloadUnionLevelSheet() {
    _unionLevelSheetMap.clear();
    readRows("C_guild.t1", 8, SheetCheck::None,
             intoMap("C_guild.t1", _unionLevelSheetMap, &UnionLevelSheet::_unionLevel));
}

void UnionSheetManager::reloadUnionFlagSheet() {
    _unionFlagSheetMap.clear();
    readRows("C_guild_head.t1", 3, SheetCheck::None,
             intoMap("C_guild_head.t1", _unionFlagSheetMap, &UnionFlagSheet::_flagId));
}

void UnionSheetManager::reloadUnionDonateSheet() {
    _unionDonateSheetTab.clear();
    const char* file = "C_guild_donate.t1";
    readRows(file, 8, SheetCheck::None, wholeRowSheets<UnionDonateSheet>(file, [&](auto sheet) {
                 _unionDonateSheetTab.push_back(std::move(sheet));
             }));
}

void UnionSheetManager::reloadRedPackeSheet() {
    _redPackeSheet = std::make_shared<UnionRedPackeSheet>();
    const char* file = "C_guild_config.t1";
    readRows(file, 3, SheetCheck::None, wholeRowSheets<UnionRedPackeSheet>(file, [&](auto sheet) {
                 _redPackeSheet = std::move(sheet);
             }));
}

void UnionSheetManager::reloadUnionPowerSheet() {
    _unionPowerSheetMap.clear();
    readRows("C_guild_power.t1", 13, SheetCheck::None,
             intoMap("C_guild_power.t1", _unionPowerSheetMap, &UnionPowerSheet::_professionLevel));
}

void UnionSheetManager::reset() {
    BaseConfigManager::reset();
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

const UnionFlagSheet* UnionSheetManager::getDefaultsFlag() const {
    auto flags = getUnionFlagSheetVecByUnionLevel(1);
    return flags.empty() ? nullptr : flags.front();
}

}  // namespace harbor
