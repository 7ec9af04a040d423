/*
 * Mirrors the player's union state from server replies and pushes, which onSocketEvent sorts by
 * action. Full details replace _myUnionConfig through setMyUnionData; smaller messages amend that
 * record in place and are ignored while there is none. Role changes and expulsions of members ask
 * for the details again instead of editing the member list. The investment countdowns live in
 * their own map, filled from two different replies and lowered by a timer that the constructor
 * starts and the destructor removes.
 */
#include "app/Data/UnionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Scheduler.h"

namespace harbor {

namespace {

// Logs the missing id under the caller's name, so callers only have to test the result.
std::optional<int64_t> idIn(const ServerMessage& message, const char* key, const char* where) {
    std::optional<int64_t> id = message[key].toInt64();
    if (!id) host::log(std::string(where) + ": no id \"" + key + "\", skipped");
    return id;
}

int64_t playerUserId() {
    return UserData::hasInstance() ? UserData::getInstance()->_userId : 0;
}

double rejoinWaitSeconds() {
    const UnionSheetManager* sheets = UnionSheetManager::getInstance();
    // Without the union tables the wait is 0, and leaveUnion then sets the rejoin point to the
    // moment of leaving.
    return sheets ? sheets->getCreateUnionConditionSheet()._rejoinInCD : 0;
}

}  // namespace

UnionManager::UnionManager() {
    // An action needs both an entry here and a case in onSocketEvent; with only one of them its
    // messages have no effect.
    subscribe({K_SOCKET_UNION_CREATE,
               K_SOCKET_UNION_GET_INFO,
               K_SOCKET_UNION_JOIN_IN,
               K_SOCKET_UNION_CANCLE_JOIN_REQUEST,
               K_SOCKET_RECEIVED_BE_REFUSE_JOIN_UNION,
               K_SOCKET_RECEIVED_AGREE_JOIN_UNION,
               K_SOCKET_BE_AGREED_JOIN_UNION,
               K_SOCKET_UNION_REFUSE_JOIN_REQUEST,
               K_SOCKET_UNION_CHANGE_INFO,
               K_SOCKET_RECEIVED_TITLE_CHANGE_UNION,
               K_SOCKET_UNION_CHANGE_PROFESSION,
               K_SOCKET_UNION_KICK_MEMBER,
               K_SOCKET_RECEIVED_LOG_UNION,
               K_SOCKET_UNION_SIGNIN,
               K_SOCKET_UNION_DONATE,
               K_SOCKET_UNION_INVEST,
               K_SOCKET_GET_WORKING_TECH_BUILDING,
               K_SOCKET_REQ_RED_PACKAGE_LIST,
               K_SOCKET_OPEN_RED_PACKAGE,
               K_SOCKET_UNION_LEAVE,
               K_SOCKET_RECEIVED_UNION_DISSOLUTION,
               K_SOCKET_RECEIVED_KICK_OUT_UNION});
    // Runs from construction on; onInvestTick itself holds back until the game is entered. The
    // callback captures this, so the id is kept for the destructor to unschedule.
    _investTimer = host::Scheduler::getInstance()->schedule([this](double) { onInvestTick(); }, this, 1.0);
}

UnionManager::~UnionManager() {
    host::Scheduler::getInstance()->unschedule(_investTimer);
}

void UnionManager::reset() {
    _myUnionId = 0;
    _myUnionProfessionLevel = 0;
    _myApplyUnionMap.clear();
    _myRejoinTimePoint = 0;
    _investCDMap.clear();
    // Lets go of the manager's share only; a screen that holds the record keeps it.
    _myUnionConfig.reset();
    _bSingnIn = false;
    _donateRecordMap.clear();
    _redPackageArray.clear();
    _myClaimedRedPackageList.clear();
}

const std::vector<UnionMemberConfig>* UnionManager::getMyUnionApplyerList() const {
    return _myUnionConfig ? &_myUnionConfig->_applyTab : nullptr;
}

const std::vector<UnionLogData>* UnionManager::getUnionLogTable() const {
    return _myUnionConfig ? &_myUnionConfig->_unionLogTab : nullptr;
}

// None has two meanings here: no union details yet, or a user who is not in the member list.
std::optional<int> UnionManager::getProfessionLevelById(int64_t userId) const {
    if (!_myUnionConfig) return std::nullopt;
    for (const UnionMemberConfig& member : _myUnionConfig->_memberTab)
        if (member._userId == userId) return member._professionLevel;
    return std::nullopt;
}

bool UnionManager::bHaveAppliedUnionById(int64_t unionId) const {
    auto it = _myApplyUnionMap.find(unionId);
    // A cancelled or refused application stays in the map as false, so finding the key is not
    // enough.
    return it != _myApplyUnionMap.end() && it->second;
}

void UnionManager::requestJoninUnion(int64_t unionId) {
    if (bHaveAppliedUnionById(unionId)) {
        host::UIManager::getInstance()->showToast("请求成功, 请耐心等待");
        return;
    }
    // The application is not marked pending here but when the 1302 reply succeeds.
    GameNetManager::getInstance()->requestJoinInUnion(unionId);
}

bool UnionManager::isRedPackageClaimed(int64_t ruid) const {
    return std::ranges::find(_myClaimedRedPackageList, ruid) != _myClaimedRedPackageList.end();
}

bool UnionManager::isContainInvest() const {
    return std::ranges::any_of(_investCDMap, [](const auto& entry) { return entry.first > 0; });
}

// With {7: 0, 9: 30} both this and isContainInvest hold. Once project 9 has run down to 0 only
// isContainInvest does, because the tick leaves finished projects in the map.
bool UnionManager::isInvesting() const {
    return std::ranges::any_of(_investCDMap,
                               [](const auto& entry) { return entry.first > 0 && entry.second > 0; });
}

void UnionManager::setMyUnionData(const MessageValue& unionObject) {
    std::optional<UnionConfig> config = UnionConfig::read(unionObject, "UnionManager UNC");
    // Reading comes before any change, so an object that does not read leaves the old details and
    // membership as they were.
    if (!config) return;
    const int64_t me = playerUserId();
    // If the player is not among the members, the earlier profession level stays. The loop has to
    // run before the config is moved from below.
    for (const UnionMemberConfig& member : config->_memberTab)
        if (member._userId == me) _myUnionProfessionLevel = member._professionLevel;
    // A new record is made instead of overwriting the old one. A screen holding the earlier
    // pointer keeps the earlier details, while one holding the current pointer sees the in-place
    // amendments of later messages.
    _myUnionConfig = std::make_shared<UnionConfig>(std::move(*config));
    _myUnionId = _myUnionConfig->_unionGuid;
    // Being in a union ends the pending applications and the rejoin wait.
    _myApplyUnionMap.clear();
    _myRejoinTimePoint = 0;
}

// Clears the membership only; unlike reset, it keeps the sign-in, donation, investment and
// red-packet state.
void UnionManager::leaveUnion() {
    _myUnionId = 0;
    _myUnionProfessionLevel = 0;
    _myApplyUnionMap.clear();
    // At host time 1000 with a _rejoinInCD of 3600 the player may apply again from 4600.
    _myRejoinTimePoint = host::UIManager::getInstance()->getCurrentTime() + rejoinWaitSeconds();
    _myUnionConfig.reset();
}

void UnionManager::agreeApplyerJoinUnion(int64_t userId) {
    if (!_myUnionConfig) return;
    auto& applicants = _myUnionConfig->_applyTab;
    auto it = std::ranges::find(applicants, userId, &UnionMemberConfig::_userId);
    // An applicant not in the list changes nothing, so a second approval of the same user adds no
    // second member.
    if (it == applicants.end()) return;
    UnionMemberConfig member = *it;
    // Whatever level the applicant's record carried is replaced by 3; the next full details bring
    // the server's own member list.
    member._professionLevel = 3;
    _myUnionConfig->_memberTab.push_back(std::move(member));
    applicants.erase(it);
}

void UnionManager::refuseApplyerJoinUnion(int64_t userId) {
    if (!_myUnionConfig) return;
    std::erase_if(_myUnionConfig->_applyTab, [&](const UnionMemberConfig& a) { return a._userId == userId; });
}

void UnionManager::onInvestTick() {
    // Ticks before the game is entered do not count, so countdowns from the login keep their full
    // value until then.
    if (!isEnterGame()) return;
    // Stops at 0: a value of 1 goes to 0 and stays there, and a negative one becomes 0 on the
    // first tick.
    for (auto& [project, seconds] : _investCDMap) seconds = std::max(seconds - 1, 0);
}

void UnionManager::requestMyUnionInfo() const {
    if (_myUnionId > 0) GameNetManager::getInstance()->requestGetUnionInfo(_myUnionId);
}

void UnionManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    switch (event.actionId) {
        case K_SOCKET_UNION_CREATE:
            if (message.succeeded()) onUnionDetails(message);
            break;
        case K_SOCKET_UNION_GET_INFO:  // applied whatever "ret" says
            onUnionDetails(message);
            break;
        case K_SOCKET_UNION_JOIN_IN:
            if (message.succeeded()) setApplicationPending(message, true, "UnionManager 1302");
            break;
        case K_SOCKET_UNION_CANCLE_JOIN_REQUEST:
            if (message.succeeded()) setApplicationPending(message, false, "UnionManager 1309");
            break;
        case K_SOCKET_RECEIVED_BE_REFUSE_JOIN_UNION:
            setApplicationPending(message, false, "UnionManager 3347");
            break;
        case K_SOCKET_RECEIVED_AGREE_JOIN_UNION:
            onUnionJoined(message);
            break;
        case K_SOCKET_BE_AGREED_JOIN_UNION:
            if (message.succeeded())
                if (auto applicant = idIn(message, "APID", "UnionManager 1308"))
                    agreeApplyerJoinUnion(*applicant);
            break;
        case K_SOCKET_UNION_REFUSE_JOIN_REQUEST:
            if (message.succeeded())
                if (auto applicant = idIn(message, "APID", "UnionManager 1313"))
                    refuseApplyerJoinUnion(*applicant);
            break;
        case K_SOCKET_UNION_CHANGE_INFO:
            if (message.succeeded()) onUnionInfoChanged(message);
            break;
        // The message's content is not read; the new roles come with the 1306 reply requested
        // here.
        case K_SOCKET_RECEIVED_TITLE_CHANGE_UNION:
            requestMyUnionInfo();
            break;
        case K_SOCKET_UNION_CHANGE_PROFESSION:
        case K_SOCKET_UNION_KICK_MEMBER:
            if (message.succeeded()) requestMyUnionInfo();
            break;
        case K_SOCKET_RECEIVED_LOG_UNION:
            onUnionLog(message);
            break;
        case K_SOCKET_UNION_SIGNIN:
            if (message.succeeded()) _bSingnIn = true;
            break;
        case K_SOCKET_UNION_DONATE:
            if (message.succeeded()) onDonate(message);
            break;
        // Neither countdown reply is tested for success; onInvestCountdowns goes by the "ICDS"
        // block alone.
        case K_SOCKET_UNION_INVEST:
            onInvestCountdowns(message, false, "UnionManager 1317 ICDS");
            break;
        // TechManager hears this same reply and takes "TCDS" from it.
        case K_SOCKET_GET_WORKING_TECH_BUILDING:
            onInvestCountdowns(message, true, "UnionManager 1006 ICDS");
            break;
        case K_SOCKET_REQ_RED_PACKAGE_LIST:
            if (message.succeeded()) onRedPackageList(message);
            break;
        case K_SOCKET_OPEN_RED_PACKAGE:
            if (message.succeeded()) onRedPackageOpened(message);
            break;
        case K_SOCKET_UNION_LEAVE:
            if (message.succeeded()) leaveUnion();
            break;
        case K_SOCKET_RECEIVED_UNION_DISSOLUTION:
        case K_SOCKET_RECEIVED_KICK_OUT_UNION:  // expelled: out of the union as after a dissolution
            leaveUnion();
            break;
    }
}

void UnionManager::setApplicationPending(const ServerMessage& message, bool pending, const char* where) {
    // Writes false rather than erasing, which bHaveAppliedUnionById allows for.
    if (std::optional<int64_t> unionId = idIn(message, "UNID", where)) _myApplyUnionMap[*unionId] = pending;
}

void UnionManager::onUnionDetails(const ServerMessage& message) {
    // Without a union object the reply changes nothing.
    if (message["UNC"].present()) setMyUnionData(message["UNC"]);
}

// Until the details arrive the id can be set while _myUnionConfig is still empty, so readers must
// test the record itself. requestMyUnionInfo needs only the id.
void UnionManager::onUnionJoined(const ServerMessage& message) {
    // The details follow with the next 1306 reply.
    if (std::optional<int64_t> unionId = idIn(message, "UNID", "UnionManager 3343")) _myUnionId = *unionId;
}

void UnionManager::onUnionInfoChanged(const ServerMessage& message) {
    if (!_myUnionConfig) return;
    // Notice and limit are independent: a key that is absent leaves its field as it was.
    if (std::optional<std::string> notice = message.getText("DES")) _myUnionConfig->_unionNotice = *notice;
    if (std::optional<int> limit = message["LL"].toInt()) _myUnionConfig->_limitLevel = *limit;
}

void UnionManager::onUnionLog(const ServerMessage& message) {
    // A line before the details has nowhere to go: the next 1306 reply brings the whole log.
    if (!_myUnionConfig) return;
    // The message itself is the log line, with its keys at the top level. Appending keeps the log
    // oldest first.
    if (std::optional<UnionLogData> line = UnionLogData::read(message, "UnionManager 3346"))
        _myUnionConfig->_unionLogTab.push_back(std::move(*line));
}

void UnionManager::onDonate(const ServerMessage& message) {
    std::optional<int> itemId = message["DID"].toInt();
    if (!itemId) {
        host::log("UnionManager 1316: no donated item \"DID\", skipped");
        return;
    }
    addDonateRecord(*itemId);
}

void UnionManager::onInvestCountdowns(const ServerMessage& message, bool replace, const char* where) {
    const MessageValue block = message["ICDS"];
    if (!block.present()) return;
    if (!block.isObject()) {
        host::log(std::string(where) + ": not an object, countdowns kept");
        return;
    }
    std::map<int, int> countdowns;
    for (const NumberEntry& entry : numberEntries(block, where)) {
        // Keeps the cast below within range, as converting a double that does not fit an int is
        // undefined. 12.5 and 3000000000 are skipped, and so is NaN, which differs from its own
        // floor.
        if (entry.value != std::floor(entry.value) || std::abs(entry.value) > INT32_MAX) {
            host::log(std::string(where) + ": project " + std::to_string(entry.key) +
                      " skipped, its seconds are not whole");
            continue;
        }
        countdowns[entry.key] = static_cast<int>(entry.value);
    }
    // Over {7: 5, 9: 30}, a block with 60 for project 7 gives {7: 60} when replacing and {7: 60,
    // 9: 30} otherwise. When replacing, an empty object clears the map, and so does one whose
    // entries were all skipped.
    if (replace) _investCDMap.clear();
    for (const auto& [project, seconds] : countdowns) _investCDMap[project] = seconds;
}

void UnionManager::onRedPackageList(const ServerMessage& message) {
    // Kept as sent: the red-packet screens read the server's keys.
    auto asSent = [](const MessageValue& packet, std::string_view) { return std::optional(*packet.raw()); };
    // A list that reads replaces the earlier packets as a whole; if readRecords gives none, they
    // stay.
    if (auto packets = readRecords<nlohmann::json>(message["RBC"], "UnionManager 1318 RBC", asSent))
        _redPackageArray = std::move(*packets);
}

void UnionManager::onRedPackageOpened(const ServerMessage& message) {
    // An id reported twice is listed twice, which makes no difference to isRedPackageClaimed.
    if (std::optional<int64_t> ruid = idIn(message, "RUID", "UnionManager 1320"))
        _myClaimedRedPackageList.push_back(*ruid);
}

}  // namespace harbor
