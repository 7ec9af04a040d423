/*
 * Keeps the player's advisers in step with the server by applying each reply to a local map of
 * records. A second list holds the same guids in an order that screens may change, so additions
 * and removals go through addAdviser and removeAdviserData, which update both. An adviser's
 * station is a ground index in its record, while the ground holds its own list of guids. Upgrade
 * replies are applied as one step up, not as a level read from the message. Free recruits are
 * stored as end points on the host clock, so asking about them needs no ticking.
 */
#include "app/Data/AdviserManager.h"

#include <algorithm>
#include <string>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "host/Log.h"
#include "host/UIManager.h"

namespace harbor {

namespace {

std::string actionLabel(int actionId) {
    return "AdviserManager " + std::to_string(actionId);
}

const EquipmentSheet* equipmentSheet(int itemId) {
    return EquipmentSheetManager::getInstance()->getEquipmentSheet(itemId);
}

// The adviser a reply names in "UNIID"; none, logged, when it names none.
std::optional<int> namedGuid(const ServerMessage& message, int actionId) {
    std::optional<int> guid = message["UNIID"].toInt();
    if (!guid) host::log(actionLabel(actionId) + ": no adviser \"UNIID\", skipped");
    return guid;
}

}  // namespace

AdviserManager::AdviserManager() {
    subscribe({K_SOCKET_GET_ADVISER, K_SOCKET_UPGRADE_ADVISER, K_SOCKET_UPGRADE_ADVISER_TITLE,
               K_SOCKET_UPGRADE_ADVISER_SKILL, K_SOCKET_PUT_ON_EQUIPMENT, K_SOCKET_TAKE_OFF_EQUIPMENT,
               K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, K_SOCKET_PUT_ON_ALL_EQUIPMENT, K_SOCKET_RECRUIT_ADVISER,
               K_SOCKET_GET_WORKING_TECH_BUILDING, K_SOCKET_EMPLOY_ADVISER, K_SOCKET_DECOMPOSE_ADVISER});
}

void AdviserManager::resetMyAdviserData() {
    _myAdviserGuidTab.clear();
    _myAdviserMap.clear();
}

void AdviserManager::addAdviser(MyAdviserData record) {
    const std::string guid = std::to_string(record._guid);
    // Guids from 1 upward are valid; 0 and negative values never become map keys.
    if (record._guid <= 0) {
        host::log("AdviserManager: an adviser with guid " + guid + " is not kept");
        return;
    }
    // Without its table row an adviser is refused here, at the entry to the map, so that code
    // walking the owned advisers does not meet one.
    if (!record.sheet()) {
        host::log("AdviserManager: adviser " + guid + " of adviser id " + std::to_string(record._adviserId) +
                  " is not in the adviser table, not kept");
        return;
    }
    // Only the unknown pieces are dropped; the adviser itself and its other equipment are kept.
    std::erase_if(record._euqipmentMap, [&](const auto& piece) {
        if (equipmentSheet(piece.second)) return false;
        host::log("AdviserManager: equipment " + std::to_string(piece.second) + " of adviser " + guid +
                  " is not in the equipment table, left off");
        return true;
    });
    // The record is moved into the map here, so the guid is read back from the map entry
    // afterwards. Only a new key is appended to the list; appending on replacement would list the
    // adviser twice.
    auto [it, added] = _myAdviserMap.insert_or_assign(record._guid, std::move(record));
    if (added) _myAdviserGuidTab.push_back(it->first);
}

void AdviserManager::removeAdviserData(int guid) {
    auto it = _myAdviserMap.find(guid);
    if (it == _myAdviserMap.end()) return;
    // The building keeps its own list of the advisers in it; a removed one must not linger there.
    const int groundIdx = it->second._mangerBuildingIdx;
    // Station 0 means no building, so no ground is looked up. A registry that does not exist, or a
    // ground it does not find, skips only this cleanup and the adviser is still removed below.
    BuildingManager* registry = BuildingManager::getInstance();
    if (BuildingData* ground = groundIdx > 0 && registry ? registry->getBuildingData2(groundIdx) : nullptr)
        std::erase(ground->_adviserGuidTab, guid);
    // The guid parameter is a copy, so it stays valid for the list cleanup after the record is
    // gone.
    _myAdviserMap.erase(it);
    std::erase(_myAdviserGuidTab, guid);
}

const MyAdviserData* AdviserManager::getMyAdviserData(int guid) const {
    auto it = _myAdviserMap.find(guid);
    return it == _myAdviserMap.end() ? nullptr : &it->second;
}

// The pointer refers to the record inside the map and stays good while other advisers are added or
// removed, but not once this one is erased. The where text only labels the log line.
MyAdviserData* AdviserManager::findAdviser(int guid, const char* where) {
    auto it = _myAdviserMap.find(guid);
    if (it != _myAdviserMap.end()) return &it->second;
    host::log(std::string(where) + ": adviser " + std::to_string(guid) + " is not owned, skipped");
    return nullptr;
}

// Fails in two separate ways, each with its own log line: the reply names no guid, or names one
// that is not owned. Callers only need to test for nullptr.
MyAdviserData* AdviserManager::namedAdviser(const ServerMessage& message, int actionId) {
    std::optional<int> guid = namedGuid(message, actionId);
    return guid ? findAdviser(*guid, actionLabel(actionId).c_str()) : nullptr;
}

void AdviserManager::upgradeAdviser(int guid) {
    if (MyAdviserData* adviser = findAdviser(guid, "upgradeAdviser")) ++adviser->_level;
}

void AdviserManager::addAdviserTitle(int guid) {
    if (MyAdviserData* adviser = findAdviser(guid, "addAdviserTitle")) ++adviser->_titleLevel;
}

void AdviserManager::upgradeAdviserSkill(int guid) {
    if (MyAdviserData* adviser = findAdviser(guid, "upgradeAdviserSkill")) ++adviser->_skillLevel;
}

std::vector<int> AdviserManager::matchingAdvisers(int adviserSheetId, int titleLevel, int exceptGuid) const {
    // Callers must have a real adviser id and title before asking; a zero here is a programming
    // error, not an empty result.
    HARBOR_ASSERT(adviserSheetId > 0 && titleLevel > 0, "the duplicates of an adviser need its id and title");
    std::vector<int> guids;  // ascending, as the map walks
    for (const auto& [guid, adviser] : _myAdviserMap)
        if (guid != exceptGuid && adviser._adviserId == adviserSheetId && adviser._titleLevel == titleLevel)
            guids.push_back(guid);
    return guids;
}

int AdviserManager::getBreakAdviserCount(int adviserSheetId, int titleLevel, int exceptGuid) const {
    return static_cast<int>(matchingAdvisers(adviserSheetId, titleLevel, exceptGuid).size());
}

std::optional<std::vector<int>> AdviserManager::getAdviserArray(int adviserSheetId, int titleLevel, int count,
                                                                int exceptGuid) const {
    HARBOR_ASSERT(count > 0, "getAdviserArray of no advisers");
    std::vector<int> guids = matchingAdvisers(adviserSheetId, titleLevel, exceptGuid);
    // All or nothing: a caller that needs 3 copies and has 2 gets no list, not a short one.
    if (guids.size() < static_cast<size_t>(count)) return std::nullopt;
    // Keeps the front of the ascending list: matches 4, 9 and 12 with a count of 2 give 4 and 9.
    guids.resize(count);
    return guids;
}

std::optional<double> AdviserManager::getFreeRecruitEndTime(int recruitType) const {
    auto it = _freeRecruitMap.find(recruitType);
    return it == _freeRecruitMap.end() ? std::nullopt : std::optional<double>(it->second);
}

bool AdviserManager::CheckFreeRecruitOver() const {
    const double now = host::UIManager::getInstance()->getCurrentTime();
    // An end point equal to now already counts as available. With no end points stored the answer
    // is false, since a type that was not reported is not taken as free.
    return std::ranges::any_of(_freeRecruitMap, [now](const auto& entry) { return entry.second <= now; });
}

double AdviserManager::getAddPropertyInBuildingByProperty(int propertyId) const {
    // Advisers at station 0 add nothing, however high their own property is.
    double total = 0;
    for (const auto& [guid, adviser] : _myAdviserMap)
        if (adviser._mangerBuildingIdx > 0) total += adviser.getAddProperty(propertyId);
    return total;
}

bool AdviserManager::checkHaveBetterEquipment(int guid) const {
    // Asked for every adviser on every notice check: the bag is looked at, not copied.
    const GameItemManager::ItemCountMap* bag =
        GameItemManager::getInstance()->findItemMapByType(EItemType::EItem_Equipment);
    // An entry can remain in the bag with a count of 0, so a bag that is not empty is not proof of
    // a piece to wear. This test comes first because it needs no adviser.
    if (!bag || std::ranges::none_of(*bag, [](const auto& item) { return item.second > 0; })) return false;
    const MyAdviserData* adviser = getMyAdviserData(guid);
    if (!adviser || adviser->_mangerBuildingIdx <= 0) return false;
    // With nothing worn, every type is open, so the one piece in stock found above is enough and
    // the table is not consulted.
    if (adviser->_euqipmentMap.empty()) return true;
    // Worn pieces are keyed by type, so each bag item is compared only with the piece in its own
    // type. An adviser wearing id 203 gets true for a 205 of the same type, but not for a 201 or a
    // second 203.
    for (const auto& [itemId, count] : *bag) {
        if (count <= 0) continue;
        const EquipmentSheet* piece = equipmentSheet(itemId);
        if (!piece) continue;  // the bag logs items its table lacks
        auto worn = adviser->_euqipmentMap.find(piece->_type);
        // Within a type a higher id is the better piece.
        if (worn == adviser->_euqipmentMap.end() || worn->second < itemId) return true;
    }
    return false;
}

void AdviserManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // These four actions are handled before the success test below, because they either ignore the
    // result code or judge it themselves. Moving one of them under that test would drop replies
    // that are applied today.
    switch (event.actionId) {
        case K_SOCKET_GET_ADVISER:
            onGetAdviser(message);
            return;
        case K_SOCKET_GET_WORKING_TECH_BUILDING:  // whatever "ret" says
            setFreeRecruitTimes(message["DCDS"], "AdviserManager 1006 DCDS");
            return;
        case K_SOCKET_EMPLOY_ADVISER:  // whatever "ret" says
            onEmployAdviser(message);
            return;
        case K_SOCKET_DECOMPOSE_ADVISER:
            onDecomposeAdviser(message);
            return;
    }
    // From here on a failed reply changes nothing, so each handler below may assume that the
    // server accepted the request.
    if (!message.succeeded()) return;
    switch (event.actionId) {
        case K_SOCKET_UPGRADE_ADVISER:
            if (std::optional<int> guid = namedGuid(message, event.actionId)) upgradeAdviser(*guid);
            break;
        case K_SOCKET_UPGRADE_ADVISER_TITLE:
            onUpgradeTitle(message);
            break;
        case K_SOCKET_UPGRADE_ADVISER_SKILL:
            if (std::optional<int> guid = namedGuid(message, event.actionId)) upgradeAdviserSkill(*guid);
            break;
        case K_SOCKET_PUT_ON_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_ALL_EQUIPMENT:
            onEquipmentChange(event.actionId, message);
            break;
        case K_SOCKET_PUT_ON_ALL_EQUIPMENT:
            onPutOnAllEquipment(message);
            break;
        case K_SOCKET_RECRUIT_ADVISER:
            setFreeRecruitTimes(message["DCD"], "AdviserManager 1012 DCD");
            break;
    }
}

void AdviserManager::onGetAdviser(const ServerMessage& message) {
    if (message["RE"].present() && !message["RE"].isArray())
        host::log("AdviserManager 3336: \"RE\" is not an array");
    for (const MessageValue& object : message["RE"].elements()) {
        std::optional<MyAdviserData> record = MyAdviserData::fromMessage(object, "AdviserManager 3336 RE");
        if (!record) continue;
        // Whatever station the object carried is discarded; the adviser counts as unstationed
        // until an employ reply assigns a ground.
        record->_mangerBuildingIdx = 0;
        addAdviser(std::move(*record));
    }
}

void AdviserManager::onUpgradeTitle(const ServerMessage& message) {
    if (std::optional<int> guid = namedGuid(message, K_SOCKET_UPGRADE_ADVISER_TITLE)) addAdviserTitle(*guid);
    // The consumed copies are removed even when the reply names no upgraded adviser, since the two
    // parts are handled independently.
    for (int consumed : idList(message["ML"], "AdviserManager 1010 ML")) removeAdviserData(consumed);
}

void AdviserManager::onEquipmentChange(int actionId, const ServerMessage& message) {
    MyAdviserData* adviser = namedAdviser(message, actionId);
    if (!adviser) return;
    // Handled before the item lookup because clearing everything needs no item id.
    if (actionId == K_SOCKET_TAKE_OFF_ALL_EQUIPMENT) {
        adviser->_euqipmentMap.clear();
        return;
    }
    std::optional<int> itemId = message["EQPID"].toInt();
    // The piece's type, which is the key of the worn map, comes from the table and not from the
    // reply, so an unknown item cannot be placed or removed.
    const EquipmentSheet* piece = itemId ? equipmentSheet(*itemId) : nullptr;
    if (!piece) {
        host::log(actionLabel(actionId) + ": equipment \"EQPID\" is not in the equipment table, skipped");
        return;
    }
    // Putting on overwrites whatever was worn in that type. Taking off clears the type without
    // comparing the id of the piece worn there.
    if (actionId == K_SOCKET_PUT_ON_EQUIPMENT)
        adviser->_euqipmentMap[piece->_type] = *itemId;
    else
        adviser->_euqipmentMap.erase(piece->_type);
}

void AdviserManager::onPutOnAllEquipment(const ServerMessage& message) {
    MyAdviserData* adviser = namedAdviser(message, K_SOCKET_PUT_ON_ALL_EQUIPMENT);
    if (!adviser) return;
    // Here the reply supplies the type as the key and the item id as the value. Types it does not
    // mention keep their present piece, because the map is not cleared first.
    for (const IdEntry& piece : idEntries(message["EQ"], "AdviserManager 1019 EQ")) {
        if (equipmentSheet(piece.value))
            adviser->_euqipmentMap[piece.key] = piece.value;
        else
            host::log("AdviserManager 1019: equipment " + std::to_string(piece.value) +
                      " is not in the equipment table, skipped");
    }
}

void AdviserManager::onEmployAdviser(const ServerMessage& message) {
    // Each entry maps an adviser guid to a ground index. Ground 0 is accepted and takes the
    // adviser off its station; only negative values are refused. The ground's own list of advisers
    // is not changed here.
    for (const IdEntry& station : idEntries(message["MIB"], "AdviserManager 1023 MIB")) {
        if (station.value < 0) {
            host::log("AdviserManager 1023: ground " + std::to_string(station.value) + " skipped");
            continue;
        }
        if (MyAdviserData* adviser = findAdviser(station.key, "AdviserManager 1023"))
            adviser->_mangerBuildingIdx = station.value;
    }
}

void AdviserManager::onDecomposeAdviser(const ServerMessage& message) {
    // A failed reply keeps the advisers the server kept; a reply without a code is applied.
    if (message["ret"].present() && !message.succeeded()) return;
    // Going through removeAdviserData also takes each adviser out of the building it was stationed
    // in.
    for (int guid : idList(message["UNIID"], "AdviserManager 1024 UNIID")) removeAdviserData(guid);
}

void AdviserManager::setFreeRecruitTimes(const MessageValue& block, const char* where) {
    // Read once so that all waits in the block count from the same moment: at 1000, a wait of 60
    // is stored as 1060.
    const double now = host::UIManager::getInstance()->getCurrentTime();
    const AdviserSheetManager& tables = *AdviserSheetManager::getInstance();
    // A malformed block leaves the old end points alone. An absent block passes this test, so the
    // old ones are cleared below.
    if (block.present() && !block.isObject()) {
        host::log(std::string(where) + ": not an object, the free recruits kept");
        return;
    }
    _freeRecruitMap.clear();
    for (const NumberEntry& wait : numberEntries(block, where)) {
        if (tables.getRecruitSheetVecByType(wait.key))
            _freeRecruitMap[wait.key] = now + wait.value;
        else
            host::log(std::string(where) + ": recruit type " + std::to_string(wait.key) +
                      " is not in the recruit table, skipped");
    }
}

}  // namespace harbor
