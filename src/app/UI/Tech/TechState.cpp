/*
 * Reads a tech's standing from the research records and a period the caller passes in, and words
 * its bonus for the screen.
 */
#include "app/UI/Tech/TechState.h"

#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/TechManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "host/Log.h"

namespace harbor {

bool isBehindPreTech(const TechSheet& tech) {
    // A _preTechId of 0 or less means there is no pre-tech, so nothing holds the tech back here.
    return tech._preTechId > 0 && !TechManager::getInstance()->bStudyTechOver(tech._preTechId);
}

TechState techStateOf(const TechSheet& tech, int period) {
    const TechManager& techs = *TechManager::getInstance();
    if (techs.bStudyTechOver(tech._techId)) return TechState::Researched;
    // With period 2, a _timeLimit of 3 is Locked; with period 3 it passes, and the pre-tech
    // decides.
    if (tech._timeLimit > period || isBehindPreTech(tech)) return TechState::Locked;
    if (tech._techId == techs.getStudyingTechId()) return TechState::InResearch;
    return TechState::Open;
}

std::string techAdditionText(const TechSheet& tech) {
    std::string building;
    if (const BuildBaseSheet* base =
            BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(tech._connectedBuildId))
        building = TLocalizedString(base->_name);
    else
        host::log("Tech " + std::to_string(tech._techId) + ": building " +
                  std::to_string(tech._connectedBuildId) + " is not in the building table");
    // An _addition of 1500 reads as 15%. With no building row the sentence is still returned,
    // without a building name.
    return "能使" + building + "产量增加" + std::to_string(floatToInt(tech._addition / 100)) + "%";
}

}  // namespace harbor
