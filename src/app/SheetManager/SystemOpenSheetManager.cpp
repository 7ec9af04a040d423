/*
 * Keeps the opening rule of each system type and turns an unmet one into a message for the player.
 * The player's period is not stored here but asked from a callback, which must be set before a
 * rule that depends on it is checked.
 */
#include "app/SheetManager/SystemOpenSheetManager.h"

#include "app/GlobalFunction.h"
#include "app/TextFormat.h"
#include "host/Log.h"

namespace harbor {

namespace {

// Built on first use, so it exists whenever the setter runs; the reference lets the setter replace
// it in place.
std::function<int()>& playerPeriodSource() {
    static std::function<int()> source;
    return source;
}

int playerPeriod() {
    auto& source = playerPeriodSource();
    HARBOR_ASSERT(source != nullptr, "");
    return source();
}

}  // namespace

void SystemOpenSheetManager::setPlayerPeriodSource(std::function<int()> source) {
    playerPeriodSource() = std::move(source);
}

void SystemOpenSheetManager::reloadSystemOpenSheet() {
    _systemOpenSheetMap.clear();
    const SheetLoad load(_systemOpenSheetMap);
    readSheets<SystemOpenSheet>("C_system_open.t1", 5, SheetCheck::None,
                                [&](std::shared_ptr<SystemOpenSheet> sheet) {
                                    _systemOpenSheetMap.loadSlot(sheet->_systemType) = std::move(sheet);
                                });
}

void SystemOpenSheetManager::reset() {
    BaseConfigManager::reset();
    _systemOpenSheetMap.clear();
}

const SystemOpenSheet* SystemOpenSheetManager::getSystemOpenSheetByType(int systemType) const {
    const auto* sheet = findSheet(_systemOpenSheetMap, systemType);
    if (!sheet) host::log("no sush systemType\t" + std::to_string(systemType));
    return sheet;
}

std::optional<std::string> SystemOpenSheetManager::getSystemOpenTips(int systemType) const {
    const auto* sheet = findSheet(_systemOpenSheetMap, systemType);
    // An unknown type counts as open, and unlike getSystemOpenSheetByType this miss is not logged.
    // Returning here also avoids asking for the period.
    if (!sheet || isOpenAllSystem()) return std::nullopt;
    // The period is asked only for rules that open by period. With an opening value of 3, period 2
    // gives the message and period 3 gives none.
    if (sheet->_openType == SystemOpenSheet::kOpenByPeriod && playerPeriod() < sheet->_openValue)
        return formatText("【%s】 需要时代%d开放",
                          {TLocalizedString(sheet->_systemName), std::to_string(sheet->_openValue)});
    return std::nullopt;
}

}  // namespace harbor
