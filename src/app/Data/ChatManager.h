#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Data/ChatMessageData.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The chat channels: the public and union lists (the latest 50 of each), the private
// conversations, and the unread counts of the channels the chat screen does not show.
// Last of the state managers.
class ChatManager : public StateManagerSingleton<ChatManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    // Messages the public and union lists keep.
    static constexpr size_t kChannelCapacity = 50;

    void reset();

    // Fetching empties the list at once; the reply fills it.
    void getAllMesaageList();
    void getPublicMessageList();
    // Only while the player is in a union.
    void getUnionMessageList();
    void sendPublicMessage(const std::string& text);
    // Only while the player is in a union.
    void sendUnionMessage(const std::string& text);

    void getNewPublicMessage(ChatMessageData message);
    void getNewUnionMessage(ChatMessageData message);
    const std::vector<ChatMessageData>& getPublicChatMessage() const { return _publicChatMessageVec; }
    const std::vector<ChatMessageData>& getUnionChatMessage() const { return _unionChatMessageVec; }

    // Into the conversation of message._talkingFriendID, which opens if it was not.
    void addFriendsMessage(ChatMessageData message);
    void openNewChatWithFriend(int64_t friendId);
    void closeFriendMessage(int64_t friendId);
    const std::vector<int64_t>& getAllChattingFriendsId() const { return _talkingFriendsIdTab; }
    // An empty list, stored nowhere, for a friend without messages.
    const std::vector<ChatMessageData>& getFriendMessageVec(int64_t friendId) const;

    void addUnreadNum(int channel) { ++_channelUnreadNumMap[channel]; }
    int getUnreadNumByChannel(int channel) const;
    void resetUnreadNum(int channel) { _channelUnreadNumMap[channel] = 0; }
    bool getUnreadNumNotice() const;
    // Counts one unread message unless the open chat screen shows the channel, then tells the
    // listeners of the chat notice.
    void onSendNotice(int channel);

    void setChatChannel(int channel) { _myUsingChannel = channel; }
    int getChatChannel() const { return _myUsingChannel; }
    void setTalkingFriendId(int64_t friendId) { _talkingFriendID = friendId; }
    int64_t getTalkingFriendId() const { return _talkingFriendID; }

    void onSocketEvent(const MessageEvent& event);

    std::vector<ChatMessageData> _publicChatMessageVec;  // oldest first
    std::vector<ChatMessageData> _unionChatMessageVec;   // oldest first
    std::map<int64_t, std::vector<ChatMessageData>> _friendsMessageMap;
    std::vector<int64_t> _talkingFriendsIdTab;  // in the order the conversations opened
    std::map<int, int> _channelUnreadNumMap;    // EChatChannel -> unread messages
    int _myUsingChannel = 0;
    int64_t _talkingFriendID = 0;

  private:
    friend class StateManagerSingleton<ChatManager, SingletonAccess::CreatedOnFirstUse>;
    ChatManager();

    static void append(std::vector<ChatMessageData>& channel, ChatMessageData message);
    // Each message of the list block "CL", in list order, appended to the channel.
    static void readChannelList(const ServerMessage& message, const char* where,
                                std::vector<ChatMessageData>& channel);
    void onFriendChatList(const ServerMessage& message);
    void onFriendMessage(const ServerMessage& message);
};

}  // namespace harbor
