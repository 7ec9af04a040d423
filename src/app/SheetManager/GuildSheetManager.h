#pragma once

#include "app/ConfigSheet/GuildCreateSheet.h"
#include "app/ConfigSheet/GuildInvestSheet.h"
#include "app/ConfigSheet/GuildSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The union investment projects ("C_guild_invest.t1"), with the union levels and the founding
// record read a second time into records of their own.
class GuildSheetManager : public ConfigManagerSingleton<GuildSheetManager> {
  public:
    // The three readers below, in this order.
    void reloadSheet();
    void reloadGuildSheet();
    // The last row counts.
    void reloadGuildCreateSheet();
    void reloadGuildInvestSheet();

    // nullptr on a miss.
    const GuildInvestSheet* getGuildInvestSheet(int projectId) const;
    const GuildSheet* getGuildSheetByLevel(int level) const;
    // nullptr before the first reload.
    const GuildCreateSheet* getGuildCreateSheet() const { return _guildCreateSheet.get(); }

    SheetMap<GuildSheet> _guildSheetMap;
    SheetPtr<GuildCreateSheet> _guildCreateSheet;
    // The project list shows the run of ids 1, 2, 3, ...
    SheetMap<GuildInvestSheet> _guildInvestSheetMap;

  private:
    friend class ConfigManagerSingleton<GuildSheetManager>;
    GuildSheetManager() : ConfigManagerSingleton("GuildSheetManager") {}
};

}  // namespace harbor
