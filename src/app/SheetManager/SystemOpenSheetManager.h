#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/ConfigSheet/SystemOpenSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// From which period each game system is open ("C_system_open.t1").
class SystemOpenSheetManager : public ConfigManagerSingleton<SystemOpenSheetManager> {
  public:
    void reloadSystemOpenSheet();
    // Also empties the map.
    void reset() override;

    // nullptr on a miss, which is logged.
    const SystemOpenSheet* getSystemOpenSheetByType(int systemType) const;
    // None while the system is open; else the message the screens show instead of opening it.
    // Asks the player's period, so only once the login snapshot has set it.
    std::optional<std::string> getSystemOpenTips(int systemType) const;

    // Where the player's current period comes from (the player state root).
    static void setPlayerPeriodSource(std::function<int()> source);

    SheetMap<SystemOpenSheet> _systemOpenSheetMap;

  private:
    friend class ConfigManagerSingleton<SystemOpenSheetManager>;
    SystemOpenSheetManager() : ConfigManagerSingleton("SystemOpenSheetManager") {}
};

}  // namespace harbor
