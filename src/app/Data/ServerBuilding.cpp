/*
 * Reads a building from a server object and checks it against the building tables before a ground
 * record is changed. The checks in read build on each other, from the object and its four numbers
 * to the status, the building row and the level row; the first that fails logs its reason through
 * refused and ends the read. applyTo then writes the result in one go.
 */
#include "app/Data/ServerBuilding.h"

#include <string>

#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "host/Log.h"

namespace harbor {

namespace {

std::optional<ServerBuilding> refused(std::string_view where, const std::string& why) {
    host::log(std::string(where) + ": " + why + ", skipped");
    return std::nullopt;
}

}  // namespace

std::optional<ServerBuilding> ServerBuilding::read(const MessageValue& object, std::string_view where) {
    if (!object.isObject()) return refused(where, "no building object");
    std::optional<int64_t> serverId = object["BUID"].toInt64();
    std::optional<int> sheetIdx = object["CID"].toInt();
    std::optional<int> level = object["LV"].toInt();
    std::optional<int> status = object["ST"].toInt();
    if (!serverId || !sheetIdx || !level || !status)
        return refused(where, "the building lacks a whole \"BUID\", \"CID\", \"LV\" or \"ST\"");
    // The range includes INVALID itself and excludes END.
    if (*status < BuildingStatus::INVALID || *status >= BuildingStatus::END)
        return refused(where, "building status " + std::to_string(*status));
    const BuildConfigManager* tables = BuildConfigManager::getInstance();
    // Without a table manager the building cannot be looked up and is refused like an unknown one.
    if (!tables || !tables->getBuildBaseSheetByIdx(*sheetIdx))
        return refused(where, "building " + std::to_string(*sheetIdx) + " is not in the building table");
    // Level 0 is accepted without a level row, a negative level is refused, and level 3, say,
    // needs a row for level 3 of this building.
    if (*level < 0 || (*level > 0 && !tables->getBuildLevelSheetIdxAndLevel(*sheetIdx, *level)))
        return refused(where,
                       "building " + std::to_string(*sheetIdx) + " has no level " + std::to_string(*level));
    return ServerBuilding{*serverId, *sheetIdx, *level, *status};
}

void ServerBuilding::applyTo(BuildingData& record) const {
    record._buildingSheetIdx = sheetIdx;
    record._buildingLevel = level;
    record._buildingServerUUID = serverId;
    record._buildingStatus = status;
    // Comes last, so that the rows are looked up by the new table id and level.
    record.resetSheet();
}

}  // namespace harbor
