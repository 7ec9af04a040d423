#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Data/MyFriend.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The player's friends, friend applications, recommendations and hearts, and the add-friend
// requests sent in this run, so that each player is asked once.
class FriendsManager : public StateManagerSingleton<FriendsManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void reset();

    // Shows "请求成功，请耐心等待" every time; sends 1201 unless a request to that player stands.
    void requestAddFriend(int64_t userId);
    bool checkApplyOtherRecord(int64_t userId) const;
    const std::map<int64_t, bool>& getApplyOtherRecordsMap() const { return _applyOtherRecordsMap; }

    const std::vector<int64_t>& getMyFriendsIdList() const { return _myFriendsIdVec; }
    int getMyFriendsNum() const { return static_cast<int>(_myFriendsIdVec.size()); }
    // nullptr for a player who is no friend; the text form takes an id written as text and gives
    // nullptr for text that is no id.
    const MyFriend* getMyFriendUIDataByFriendId(int64_t friendId) const;
    const MyFriend* getMyFriendUIDataByFriendId(std::string_view friendId) const;
    // The friend's heart flags, made all false when first asked for.
    const MyFriend& getMyFriendHeartDataByFriendId(int64_t friendId);
    const MyFriend* getMyFriendHeartDataByFriendId(std::string_view friendId);

    const std::vector<MyFriend>& getApplyFriendList() const { return _applyFriendsList; }
    void deleteFromApplyList(int64_t userId);
    const std::vector<MyFriend>& getRecommondList() const { return _recommondList; }
    // The friend cap of the settings table; none without that row.
    std::optional<double> getFriendsLimitNum() const;

    void addHeartCount(int count) { _getHeartCountToday += count; }
    // Sends every friend with a heart record a heart and collects each heart received and not
    // yet collected.
    void GetAndSendAllHeart();

    void onSocketEvent(const MessageEvent& event);

    std::vector<int64_t> _myFriendsIdVec;  // order of the last 1202 reply
    std::map<int64_t, MyFriend> _myFriendsMap;
    std::vector<MyFriend> _applyFriendsList;
    std::vector<MyFriend> _recommondList;
    std::map<int64_t, MyFriend> _myFriendsHeartDataMap;
    int _getHeartCountToday = 0;
    std::map<int64_t, bool> _applyOtherRecordsMap;  // true: asked in this run, not yet accepted

  private:
    friend class StateManagerSingleton<FriendsManager, SingletonAccess::CreatedOnFirstUse>;
    FriendsManager();

    MyFriend& heartRecord(int64_t friendId);
    void onFriendList(const ServerMessage& message);
    void onAddFriendReply(const ServerMessage& message);
    void onRequestAccepted(const ServerMessage& message);
    // The heart record of the "FUID" of a heart reply or push; nullptr (logged) without one.
    MyFriend* heartRecordOf(const ServerMessage& message, const char* where);

    // The players of the add-friend requests still waiting for their 1201 reply, oldest first:
    // the replies come back in the order the requests went out.
    std::deque<int64_t> _unansweredAddFriend;
};

}  // namespace harbor
