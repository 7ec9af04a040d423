/*
 * Keeps one record per ground in an ordered map and drives all of them from a single per-frame
 * tick. Records enter through setBuildingData, whether initBuildingDatas makes them or a caller
 * brings them, and each change of the map marks the clock's own list stale so that the next tick
 * rebuilds it. The tick gathers what the records ask for and turns it into at most one countdown
 * request per frame, then looks at the resource sync and at the bag's production. Replies from the
 * server take the other way in: onSocketEvent hands them to a handler that changes only records
 * already in the map.
 */
#include "app/Data/BuildingManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/SecondCrossing.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "host/Log.h"
#include "host/scene/Scheduler.h"

namespace harbor {

namespace {

// Seconds of entered-game time between two resource syncs of the clock.
constexpr double kResourceSyncInterval = 60;

// The guids of a list, or none when an element is not a whole number.
std::optional<std::vector<int64_t>> guidList(const MessageValue& list) {
    std::vector<int64_t> guids;
    guids.reserve(list.size());
    for (const MessageValue& element : list.elements()) {
        std::optional<int64_t> guid = element.toInt64();
        // One bad element drops the whole list, so a ground is never given part of its advisers.
        // An empty list is a valid result, not a failure, and clears the advisers of its ground.
        if (!guid) return std::nullopt;
        guids.push_back(*guid);
    }
    return guids;
}

}  // namespace

BuildingManager::BuildingManager() {
    subscribe({K_SOCKET_EMPLOY_ADVISER, K_SOCKET_EMPLOY_WORKER});
    _schedulerId = host::Scheduler::getInstance()->schedule([this](double dt) { update(dt); }, this, 0);
}

BuildingManager::~BuildingManager() {
    // The scheduled callback holds a bare this, so it has to be gone before the object is.
    host::Scheduler::getInstance()->unschedule(_schedulerId);
}

// The key and the record's own _groundIdx must agree, because update looks a record up again by
// that field. The clock's list is only marked stale here: a call made from within update's walk
// must not change the vector being iterated.
void BuildingManager::setBuildingData(int groundIdx, std::shared_ptr<BuildingData> record) {
    HARBOR_ASSERT(record != nullptr && record->_groundIdx == groundIdx,
                  "setBuildingData: the record is not the one of ground " + std::to_string(groundIdx));
    _buildingMap[groundIdx] = std::move(record);
    _clockOrderStale = true;
}

BuildingData* BuildingManager::getBuildingData2(int groundIdx) const {
    auto it = _buildingMap.find(groundIdx);
    return it == _buildingMap.end() ? nullptr : it->second.get();
}

BuildingData* BuildingManager::getBuildingDataByBuildingSheetIdx(int buildingSheetIdx) const {
    for (const auto& [groundIdx, record] : _buildingMap)
        if (record->_buildingSheetIdx == buildingSheetIdx) return record.get();
    return nullptr;
}

// With minLevel 3, a building finished at level 3 matches, and so does one counting down to level
// 4, since its level 3 is done. One still counting down to level 3 does not. The first match in
// ground order is returned, which need not be the highest level.
BuildingData* BuildingManager::getBuildingDataBySheetIdxAndLevel(int buildingSheetIdx, int minLevel) const {
    for (const auto& [groundIdx, record] : _buildingMap) {
        if (record->_buildingSheetIdx != buildingSheetIdx || record->_buildingLevel < minLevel) continue;
        // A target level counts only once it is above: the level below it is the one finished.
        if (record->isBuildingFinish() || (record->isBuildingCDing() && record->_buildingLevel > minLevel))
            return record.get();
    }
    return nullptr;
}

// Compares finished levels rather than _buildingLevel, which during a countdown already holds the
// level being built.
int BuildingManager::getMyBuildingMaxLevel(int buildingSheetIdx) const {
    int level = 0;
    for (const auto& [groundIdx, record] : _buildingMap)
        if (record->_buildingSheetIdx == buildingSheetIdx)
            level = std::max(level, record->getBuildingFinishLevel());
    return level;
}

// Returns the first such record in ground order. The tick uses it only as a yes or no, to hold
// back the resource sync.
BuildingData* BuildingManager::getClickFetchCachedBuilding() const {
    for (const auto& [groundIdx, record] : _buildingMap)
        if (record->_clickFetchCachedCount > 0) return record.get();
    return nullptr;
}

// A ground without a record is passed over silently, so onEmployAdviser checks for the record
// itself in order to log the miss.
void BuildingManager::refreshAdviser(int groundIdx, const std::vector<int64_t>& guids) {
    if (BuildingData* record = getBuildingData2(groundIdx)) record->_adviserGuidTab = guids;
}

void BuildingManager::initBuildingDatas(int period) {
    const GroundConfigManager* grounds = GroundConfigManager::getInstance();
    const auto* periodGrounds = grounds ? findSheetGroup(grounds->_groundSheetMap, period) : nullptr;
    // A period without grounds is logged and leaves the registry as it was.
    if (!periodGrounds || periodGrounds->empty()) {
        host::log("initBuildingDatas: the ground table lists no grounds for period " +
                  std::to_string(period));
        return;
    }
    for (const auto& [groundIdx, ground] : *periodGrounds) {
        // Without this check, setBuildingData would replace a live record with a blank one. It
        // also makes a second call for the same period harmless.
        if (_buildingMap.contains(groundIdx)) continue;
        std::shared_ptr<BuildingData> record = BuildingData::create2();
        // Must be set before setBuildingData, which asserts that it equals the key.
        record->_groundIdx = groundIdx;
        record->_buildingSheetIdx = ground->_buildIdx;
        setBuildingData(groundIdx, std::move(record));
    }
}

void BuildingManager::update(double delta) {
    // Time before the game is entered is not added to _timer, so the 60 seconds of the sync count
    // from entry.
    if (!isEnterGame()) return;
    // The two values bracket this frame. A frame from 59.98 to 60.01 crosses both a whole second
    // and a multiple of 60; the next one, from 60.01 to 60.03, crosses neither.
    const double before = _timer;
    _timer += delta;

    // The list is rebuilt only here, before the walk, so it stays fixed while records are ticked.
    // A record added during the walk gets its first tick in the next frame.
    if (_clockOrderStale) {
        _clockOrder.clear();
        _clockOrder.reserve(_buildingMap.size());
        for (const auto& [groundIdx, record] : _buildingMap) _clockOrder.push_back(record);
        _clockOrderStale = false;
    }
    bool asksCountdowns = false;
    for (const std::shared_ptr<BuildingData>& record : _clockOrder) {
        // A record taken out or replaced during this walk is not ticked any more.
        if (_clockOrderStale && getBuildingData2(record->_groundIdx) != record.get()) continue;
        // The |= calls update on every record reached. A short-circuiting || would stop ticking
        // the rest once one record had asked.
        asksCountdowns |= record->update(delta);
    }
    // The grounds whose countdowns ran out in this frame share one request.
    if (asksCountdowns) GameNetManager::getInstance()->requestGetWorkingTechCD();

    // Harvests the server has not been told of yet must not mix with a sync; the next chance is the
    // next multiple of 60 seconds.
    if (crossesMultipleOf(before, _timer, kResourceSyncInterval) && !getClickFetchCachedBuilding())
        GameNetManager::getInstance()->requestSyncResource();

    if (crossesWholeSecond(before, _timer)) produce();
}

void BuildingManager::produce() {
    GameItemManager* bag = GameItemManager::getInstance();
    if (!bag) return;
    bool changed = false;
    for (const auto& [itemId, amount] : bag->_myProduceMap) {
        // An id the item table lacks has no place in the bag.
        if (amount == 0 || !GameItemManager::tableKind(itemId)) continue;
        // The amount covers a whole MAP_RESOURCE_PRODUCE_INTERVAL, so one call adds a single share
        // of it: an amount of 50 over an interval of 10 would add 5. Only zero is skipped above; a
        // negative amount is passed on.
        changeItem(itemId, amount / MAP_RESOURCE_PRODUCE_INTERVAL);
        changed = true;
    }
    // One refresh after the loop serves all changed items, and a pass that changed nothing causes
    // none.
    if (changed) refreshItemUI();
}

void BuildingManager::onSocketEvent(const MessageEvent& event) {
    if (event.actionId == K_SOCKET_EMPLOY_ADVISER)
        onEmployAdviser(event.msg());
    else if (event.actionId == K_SOCKET_EMPLOY_WORKER)
        onEmployWorker(event.msg());
}

void BuildingManager::onEmployAdviser(const ServerMessage& message) {
    // Applied whatever "ret" says; grounds the reply does not name keep their advisers.
    for (const auto& [groundIdx, list] : arrayEntries(message["BM"], "BuildingManager 1023 BM")) {
        // Each ground is judged alone: a bad list or a missing record is logged and skipped, and
        // the remaining grounds are still applied.
        std::optional<std::vector<int64_t>> guids = guidList(list);
        if (!guids) {
            host::log("BuildingManager 1023: ground " + std::to_string(groundIdx) +
                      " lists a guid that is not a whole number, skipped");
        } else if (!getBuildingData2(groundIdx)) {
            host::log("BuildingManager 1023: ground " + std::to_string(groundIdx) +
                      " has no record, skipped");
        } else {
            refreshAdviser(groundIdx, *guids);
        }
    }
}

void BuildingManager::onEmployWorker(const ServerMessage& message) {
    // Unlike the adviser reply, this one counts only on success.
    if (message.ret() != ServerReturn::Success) return;
    std::optional<int> groundIdx = message["POS"].toInt();
    std::optional<int> workers = message["NUM"].toInt();
    BuildingData* record = groundIdx ? getBuildingData2(*groundIdx) : nullptr;
    // Both values are checked before anything is written, so an incomplete reply leaves the record
    // untouched.
    if (!record || !workers) {
        host::log("BuildingManager 1025: no record for \"POS\" or no \"NUM\", skipped");
        return;
    }
    // "NUM" is stored as the new total, not added to the old count.
    record->_employeeCount = *workers;
}

}  // namespace harbor
