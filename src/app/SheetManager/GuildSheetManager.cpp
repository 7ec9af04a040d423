/*
 * Loads three guild tables, two into maps by level and by project id and one into a single record,
 * and answers lookups from them.
 */
#include "app/SheetManager/GuildSheetManager.h"

namespace harbor {

void GuildSheetManager::reloadSheet() {
    reloadGuildSheet();
    reloadGuildCreateSheet();
    reloadGuildInvestSheet();
}

void GuildSheetManager::reloadGuildSheet() {
    readSheetMap("C_guild.t1", 8, SheetCheck::Width, _guildSheetMap, &GuildSheet::_level);
}

void GuildSheetManager::reloadGuildCreateSheet() {
    // Dropping the old record first means that a table without rows leaves nullptr, not stale
    // data. Pointers handed out by getGuildCreateSheet do not keep that record alive.
    _guildCreateSheet.reset();
    readSheets<GuildCreateSheet>(
        "C_guild_create.t1", 6, SheetCheck::Width,
        [&](std::shared_ptr<GuildCreateSheet> sheet) { _guildCreateSheet = std::move(sheet); });
}

void GuildSheetManager::reloadGuildInvestSheet() {
    readSheetMap("C_guild_invest.t1", 10, SheetCheck::Width, _guildInvestSheetMap,
                 &GuildInvestSheet::_projectId);
}

const GuildInvestSheet* GuildSheetManager::getGuildInvestSheet(int projectId) const {
    return findSheet(_guildInvestSheetMap, projectId);
}

const GuildSheet* GuildSheetManager::getGuildSheetByLevel(int level) const {
    return findSheet(_guildSheetMap, level);
}

}  // namespace harbor
