/*
 * Keeps the record of researched techs and follows the one research under way by its end point on
 * the host clock. Server messages enter through onSocketEvent; a countdown block goes through
 * onWorkingTech to setStudyingTech, which stores the research and starts or stops the timer. When
 * update finds the end point passed, it asks the server again instead of declaring the research
 * done. The finished push does that: onStudyTechOver records the tech, shows or stores the popup
 * and clears the research.
 */
#include "app/Data/TechManager.h"

#include <algorithm>
#include <string>

#include "app/CommonDef.h"
#include "app/GameNetManager.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/UI/Tech/TechLayerUI.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Scheduler.h"

namespace harbor {

namespace {

double now() {
    return host::UIManager::getInstance()->getCurrentTime();
}

}  // namespace

TechManager::TechManager() {
    subscribe({K_SOCKET_GET_WORKING_TECH_BUILDING, K_SOCKET_STUDY_TECH_OVER, K_SOCKET_UPSPEED_TECH_STUDY});
}

TechManager::~TechManager() {
    // The scheduled callback captures this, so it has to be removed before the manager goes.
    stopTimer();
}

void TechManager::resetOverTechData() {
    _myTechMap.clear();
    _myTechPeriodMap.clear();
    // Indexing alone creates the empty list, so getOverTechByPeriod gives an empty list, not
    // nullptr, for these periods.
    for (int period = kFirstListedPeriod; period <= kLastListedPeriod; ++period) _myTechPeriodMap[period];
}

void TechManager::addOverTech(int techId) {
    const TechSheet* tech = TechConfigManager::getInstance()->getTechSheetById(techId);
    if (!tech) {
        host::log("TechManager: tech " + std::to_string(techId) + " is not in the tech table, not recorded");
        return;
    }
    // A repeated report records the tech once.
    if (!_myTechMap.emplace(techId, true).second) return;
    _myTechPeriodMap[tech->_timeLimit].push_back(techId);
}

const std::vector<int>* TechManager::getOverTechByPeriod(int period) const {
    auto it = _myTechPeriodMap.find(period);
    return it == _myTechPeriodMap.end() ? nullptr : &it->second;
}

void TechManager::setStudyingTech(int techId, double seconds) {
    _workingTechId = techId;
    // At host time 500 with 90 seconds left the end point is 590, and getTechStudyCD at 560 gives
    // 30.
    _workingTechEndTime = now() + seconds;
    if (techId > 0 && seconds > 0)
        startTimer();
    else
        stopTimer();
}

double TechManager::getTechStudyCD() const {
    return _workingTechEndTime - now();
}

void TechManager::startTimer() {
    // A running timer is kept, since update reads the end point afresh on each tick.
    if (_schedulerId != 0) return;
    _schedulerId = host::Scheduler::getInstance()->schedule([this](double dt) { update(dt); }, this, 1.0);
}

void TechManager::stopTimer() {
    if (_schedulerId == 0) return;
    host::Scheduler::getInstance()->unschedule(_schedulerId);
    _schedulerId = 0;
}

void TechManager::update(double) {
    if (now() < _workingTechEndTime) return;
    // Stopping first limits this to one request instead of one a second; a reply with time left
    // starts the timer again.
    stopTimer();
    GameNetManager::getInstance()->requestGetWorkingTechCD();
}

void TechManager::onSocketEvent(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_GET_WORKING_TECH_BUILDING:
            onWorkingTech(event.msg(), "TechManager 1006 TCDS");
            break;
        case K_SOCKET_UPSPEED_TECH_STUDY:
            if (event.msg().succeeded()) onWorkingTech(event.msg(), "TechManager 1027 TCDS");
            break;
        case K_SOCKET_STUDY_TECH_OVER:
            onStudyTechOver(event.msg());
            break;
    }
}

void TechManager::onWorkingTech(const ServerMessage& message, const char* where) {
    const MessageValue block = message["TCDS"];
    const bool noResearch = !block.present() || ((block.isObject() || block.isArray()) && block.size() == 0);
    // Once update has stopped the timer, an empty reply leaves the id recorded until
    // onStudyTechOver clears it.
    if (noResearch) {
        // While waiting for the finished push, nothing changes.
        if (isTimerRunning()) setStudyingTech(0, 0);
        return;
    }
    // The server sends one research at most. A block with nothing usable is logged and changes
    // nothing.
    for (const NumberEntry& research : numberEntries(block, where)) {
        // The first entry found in the tech table wins; unknown ones are passed over.
        if (TechConfigManager::getInstance()->getTechSheetById(research.key)) {
            setStudyingTech(research.key, research.value);
            return;
        }
        host::log(std::string(where) + ": tech " + std::to_string(research.key) +
                  " is not in the tech table, skipped");
    }
}

void TechManager::onStudyTechOver(const ServerMessage& message) {
    std::vector<int> finished = idList(message["TE"], "TechManager 3334 TE");
    if (finished.empty()) {
        host::log("TechManager 3334: no tech in \"TE\", skipped");
        return;
    }
    // Only the first id counts.
    const int techId = finished.front();
    addOverTech(techId);
    // False when addOverTech refused an id the table lacks, so no popup is shown for it.
    if (bStudyTechOver(techId)) {
        if (TechLayerUI* page = TechLayerUI::getInstance()) {
            _showOverTechId = 0;
            page->presentTechStudyOverLayer(techId);
        } else {
            _showOverTechId = techId;
        }
    }
    stopTimer();
    // Clears the research under way whichever tech the push named.
    setStudyingTech(0, 0);
}

}  // namespace harbor
