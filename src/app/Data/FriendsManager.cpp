/*
 * Holds the player's friends, the incoming applications, the recommended players and the state of
 * the hearts exchanged, all kept current from server messages. List replies replace their list as
 * a whole, while several pushes and replies merely cause the matching list to be requested again.
 * Heart state lives in a map of its own, apart from the friend list, so a new friend list does not
 * wipe it. Outgoing friend requests are tracked twice: a flag per user blocks repeats, and a queue
 * matches each reply to its request.
 */
#include "app/Data/FriendsManager.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/GameNetManager.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "host/Log.h"
#include "host/UIManager.h"

namespace harbor {

namespace {

GameNetManager& net() {
    return *GameNetManager::getInstance();
}

// Turns a textual id into a number for the string overloads below. Text that is not a number is
// logged and gives none.
std::optional<int64_t> textId(std::string_view friendId, const char* where) {
    std::optional<int64_t> id = numericId(friendId);
    if (!id) host::log(std::string(where) + ": \"" + std::string(friendId) + "\" is not a user id");
    return id;
}

}  // namespace

FriendsManager::FriendsManager() {
    subscribe({K_SOCKET_REQUEST_GET_FRIENDS_LIST, K_SOCKET_REQUEST_GET_APPLY_LIST,
               K_SOCKET_GET_RECOMMENT_LIST, K_SOCKET_REQUEST_AGREE_ADD_FRIEND, K_SOCKET_REQUEST_DELETE_FRIEND,
               K_SOCKET_SEND_FRIEND_HEART, K_SOCKET_GET_FRIEND_HEART, K_SOCKET_SEND_AND_GET_ALL_HEART,
               K_SOCKET_RECEIVED_FRIEND_HEART, K_SOCKET_RECEIVED_AGREE_ADD_FRIEND,
               K_SOCKET_RECEIVED_APPLY_ADD_FRIEND, K_SOCKET_REQUEST_ADD_FRIEND});
}

void FriendsManager::reset() {
    _myFriendsIdVec.clear();
    _myFriendsMap.clear();
    _applyFriendsList.clear();
    _recommondList.clear();
    _myFriendsHeartDataMap.clear();
    _getHeartCountToday = 0;
    _applyOtherRecordsMap.clear();
    _unansweredAddFriend.clear();
}

// The toast appears even for a repeated request, but only the first is sent. The flag and the
// queue entry are set before sending, so the reply handler finds both in place.
void FriendsManager::requestAddFriend(int64_t userId) {
    host::UIManager::getInstance()->showToast("请求成功，请耐心等待");
    if (checkApplyOtherRecord(userId)) return;
    _applyOtherRecordsMap[userId] = true;
    _unansweredAddFriend.push_back(userId);
    net().requestAddFriend(userId);
}

// A missing entry and one set to false both mean that no request is pending.
bool FriendsManager::checkApplyOtherRecord(int64_t userId) const {
    auto it = _applyOtherRecordsMap.find(userId);
    return it != _applyOtherRecordsMap.end() && it->second;
}

const MyFriend* FriendsManager::getMyFriendUIDataByFriendId(int64_t friendId) const {
    auto it = _myFriendsMap.find(friendId);
    return it == _myFriendsMap.end() ? nullptr : &it->second;
}

const MyFriend* FriendsManager::getMyFriendUIDataByFriendId(std::string_view friendId) const {
    std::optional<int64_t> id = textId(friendId, "getMyFriendUIDataByFriendId");
    return id ? getMyFriendUIDataByFriendId(*id) : nullptr;
}

// Not a plain lookup: a friend without a heart record gets a blank one, which is why this method
// is not const and can return a reference.
const MyFriend& FriendsManager::getMyFriendHeartDataByFriendId(int64_t friendId) {
    return heartRecord(friendId);
}

// Null only when the text is not a number; in that case no record is made.
const MyFriend* FriendsManager::getMyFriendHeartDataByFriendId(std::string_view friendId) {
    std::optional<int64_t> id = textId(friendId, "getMyFriendHeartDataByFriendId");
    return id ? &heartRecord(*id) : nullptr;
}

MyFriend& FriendsManager::heartRecord(int64_t friendId) {
    // try_emplace leaves an existing record alone, so its heart flags survive. Only a new record
    // needs its user id filled in.
    auto [it, made] = _myFriendsHeartDataMap.try_emplace(friendId);
    if (made) it->second._friendUserId = friendId;
    return it->second;
}

void FriendsManager::deleteFromApplyList(int64_t userId) {
    std::erase_if(_applyFriendsList, [&](const MyFriend& f) { return f._friendUserId == userId; });
}

// The result is empty when the settings table is not there, which callers must tell apart from a
// limit of 0.
std::optional<double> FriendsManager::getFriendsLimitNum() const {
    const GlobalValueSheetManager* settings = GlobalValueSheetManager::getInstance();
    return settings ? settings->getGlobalValue(EGlobalValueType::GVT_FriendsLimit) : std::nullopt;
}

// Marks every heart record held as sent to, and collects the hearts that were given but not yet
// taken. Of three records where two friends gave a heart and one of those was already collected,
// the count rises by 1. A second call adds nothing, because the collected flag is then set.
void FriendsManager::GetAndSendAllHeart() {
    for (auto& [friendId, heart] : _myFriendsHeartDataMap) {
        heart._bSendHimHeart = true;
        if (heart._bGiveMeheart && !heart._bGetHisHeart) {
            heart._bGetHisHeart = true;
            ++_getHeartCountToday;
        }
    }
}

void FriendsManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    switch (event.actionId) {
        // The list replies are applied whatever "ret" says.
        case K_SOCKET_REQUEST_GET_FRIENDS_LIST:
            onFriendList(message);
            break;
        case K_SOCKET_REQUEST_GET_APPLY_LIST:
            // A reply without a readable list keeps the old applications instead of emptying them.
            if (auto list = readRecords<MyFriend>(message["FL"], "FriendsManager 1203 FL", &MyFriend::read))
                _applyFriendsList = std::move(*list);
            break;
        case K_SOCKET_GET_RECOMMENT_LIST:
            if (auto list = readRecords<MyFriend>(message["FL"], "FriendsManager 1210 FL", &MyFriend::read))
                _recommondList = std::move(*list);
            break;
        case K_SOCKET_REQUEST_AGREE_ADD_FRIEND:  // whatever "ret" says
            net().requestMyFriendsList();
            // The applicant is removed locally, whereas the friend list is fetched anew; a reply
            // without "FUID" still causes that fetch.
            if (std::optional<int64_t> applicant = message["FUID"].toInt64()) deleteFromApplyList(*applicant);
            break;
        case K_SOCKET_REQUEST_DELETE_FRIEND:
            net().requestMyFriendsList();
            break;
        case K_SOCKET_SEND_FRIEND_HEART:
            if (message.succeeded())
                if (MyFriend* heart = heartRecordOf(message, "FriendsManager 1207"))
                    heart->_bSendHimHeart = true;
            break;
        case K_SOCKET_GET_FRIEND_HEART:
            if (message.succeeded())
                if (MyFriend* heart = heartRecordOf(message, "FriendsManager 1209")) {
                    heart->_bGetHisHeart = true;
                    addHeartCount(1);
                }
            break;
        case K_SOCKET_SEND_AND_GET_ALL_HEART:
            if (message.succeeded()) GetAndSendAllHeart();
            break;
        case K_SOCKET_RECEIVED_FRIEND_HEART:
            if (MyFriend* heart = heartRecordOf(message, "FriendsManager heart push"))
                heart->_bGiveMeheart = true;
            break;
        case K_SOCKET_RECEIVED_AGREE_ADD_FRIEND:
            onRequestAccepted(message);
            break;
        case K_SOCKET_RECEIVED_APPLY_ADD_FRIEND:
            // The push is used only as a signal; the applications themselves come with the list
            // reply.
            net().requestApplyFriendsList();
            break;
        case K_SOCKET_REQUEST_ADD_FRIEND:
            onAddFriendReply(message);
            break;
    }
}

void FriendsManager::onFriendList(const ServerMessage& message) {
    auto list = readRecords<MyFriend>(message["FL"], "FriendsManager 1202 FL", &MyFriend::read);
    // Checked before the clears, so an unreadable reply leaves the present friends in place.
    if (!list) return;
    _myFriendsIdVec.clear();
    _myFriendsMap.clear();
    for (MyFriend& f : *list) {
        // Copied out first, because the record is moved into the map on the next statement.
        const int64_t id = f._friendUserId;
        // A player listed twice is one friend.
        if (_myFriendsMap.insert_or_assign(id, std::move(f)).second) _myFriendsIdVec.push_back(id);
    }
}

// The reply is matched by order alone, so replies must come in the order of the requests. After
// asking users 7 and 9, the first reply settles 7 and the second 9. A reply arriving with nothing
// waiting, for example after reset, is ignored.
void FriendsManager::onAddFriendReply(const ServerMessage& message) {
    if (_unansweredAddFriend.empty()) return;
    const int64_t userId = _unansweredAddFriend.front();
    _unansweredAddFriend.pop_front();
    // Refused: the player may ask again.
    if (!message.succeeded()) _applyOtherRecordsMap.erase(userId);
}

void FriendsManager::onRequestAccepted(const ServerMessage& message) {
    // Requested before the id is looked at, so the friend list is refreshed even when the push
    // names no player.
    net().requestMyFriendsList();
    std::optional<int64_t> userId = message["FUID"].toInt64();
    if (!userId) {
        host::log("FriendsManager accepted push: no player \"FUID\"");
        return;
    }
    auto it = _applyOtherRecordsMap.find(*userId);
    // The flag is lowered rather than erased; checkApplyOtherRecord treats both alike, so this
    // player can be asked again later.
    if (it != _applyOtherRecordsMap.end() && it->second) it->second = false;
}

// Shared by the heart messages. A friend not seen before gets a record here, so a heart is kept
// even if it arrives ahead of the friend list.
MyFriend* FriendsManager::heartRecordOf(const ServerMessage& message, const char* where) {
    std::optional<int64_t> friendId = message["FUID"].toInt64();
    if (!friendId) {
        host::log(std::string(where) + ": no friend \"FUID\", skipped");
        return nullptr;
    }
    return &heartRecord(*friendId);
}

}  // namespace harbor
