/*
 * Loads one period and turns its two requirement cells into id lists, keeping the raw text beside
 * them.
 */
#include "app/ConfigSheet/PeriodSheet.h"

#include <string_view>

#include "app/SheetManager/SheetNumber.h"
#include "app/SheetManager/SheetRow.h"
#include "host/Log.h"

namespace harbor {

void PeriodSheet::readRow(SheetRow& row) {
    row.cells(_idx, _name, _needMainQuestStep, _upgradeToNextPeriodBuildingSpec, _upgradeToNextPeriodTechSpec,
              _periodReward, _offlineDuration);
    // The cells above must be read first, since parsing works on the stored spec strings.
    _upgradeToNextPeriodBuildingArray = parseIdList(_upgradeToNextPeriodBuildingSpec);
    _upgradeToNextPeriodTechArray = parseIdList(_upgradeToNextPeriodTechSpec);
}

// Cuts one piece off the front per pass: "12||x|7" gives 12 and 7, with the empty piece dropped
// silently and "x" logged.
std::vector<int> PeriodSheet::parseIdList(const std::string& spec) {
    std::vector<int> ids;
    std::string_view rest = spec;
    while (!rest.empty()) {
        size_t bar = rest.find('|');
        std::string_view piece = rest.substr(0, bar);
        // After the last piece the rest must become empty to end the loop; npos + 1 wraps to 0, so
        // substr() would return the same text again.
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        if (piece.empty()) continue;
        if (auto id = parseSheetWholeNumber(piece))
            ids.push_back(*id);
        else
            host::log("period list \"" + spec + "\": \"" + std::string(piece) +
                      "\" is not a number, skipped");
    }
    return ids;
}

}  // namespace harbor
