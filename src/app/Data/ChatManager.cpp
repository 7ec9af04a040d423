/*
 * Stores chat messages per channel and keeps track of which channels have something unread.
 * Messages arrive either as list replies to the get requests or as single pushes, and both kinds
 * end in the same append or addFriendsMessage calls. The public and union lists are capped, while
 * private messages are filed by friend id and open their conversation as they come in. Union and
 * friend pushes also go through onSendNotice, which counts them and tells the listeners; public
 * pushes are only stored.
 */
#include "app/Data/ChatManager.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/MessageEntries.h"
#include "app/UI/Chat/ChatLayerUI.h"
#include "host/Log.h"

namespace harbor {

namespace {
// The callers treat an id of 0 or less as not being in a union.
int64_t myUnionId() {
    return UnionManager::getInstance()->getMyUnionId();
}
}  // namespace

ChatManager::ChatManager() {
    subscribe({K_SOCKET_GET_PUBLIC_CHAT_LIST, K_SOCKET_GET_UNION_CHAT_LIST, K_SOCKET_GET_FRIEND_CHAT_LIST,
               K_SOCKET_RECEIVED_PUBLIC_MESSAGE, K_SOCKET_RECEIVED_UNION_MESSAGE,
               K_SOCKET_RECEIVED_FRIEND_MESSAGE});
}

// Clears local state only; nothing is sent, and the socket subscriptions stay.
void ChatManager::reset() {
    _publicChatMessageVec.clear();
    _unionChatMessageVec.clear();
    _friendsMessageMap.clear();
    _talkingFriendsIdTab.clear();
    _channelUnreadNumMap.clear();
    _myUsingChannel = 0;
    _talkingFriendID = 0;
}

void ChatManager::getAllMesaageList() {
    getPublicMessageList();
    getUnionMessageList();
}

// The list has to be emptied here because readChannelList appends to whatever it finds; without
// this a second fetch would show the messages twice.
void ChatManager::getPublicMessageList() {
    _publicChatMessageVec.clear();
    GameNetManager::getInstance()->requestGetChatPublic();
}

void ChatManager::getUnionMessageList() {
    const int64_t unionId = myUnionId();
    // Checked before the clear, so a call without a union neither empties the list nor sends a
    // request.
    if (unionId <= 0) return;
    _unionChatMessageVec.clear();
    GameNetManager::getInstance()->requestGetChatUnion(unionId);
}

// The text is only sent, not added to the local list. The list grows through the replies and
// pushes in onSocketEvent.
void ChatManager::sendPublicMessage(const std::string& text) {
    GameNetManager::getInstance()->requestChatPublic(text);
}

void ChatManager::sendUnionMessage(const std::string& text) {
    const int64_t unionId = myUnionId();
    if (unionId > 0) GameNetManager::getInstance()->requestChatUnion(text, unionId);
}

// Adds at the end and drops from the front, which keeps the list oldest first. With 50 messages
// held, the new one makes 51 and the one at index 0 goes. As messages are added one at a time, a
// single erase is enough to restore the limit.
void ChatManager::append(std::vector<ChatMessageData>& channel, ChatMessageData message) {
    channel.push_back(std::move(message));
    if (channel.size() > kChannelCapacity) channel.erase(channel.begin());
}

void ChatManager::getNewPublicMessage(ChatMessageData message) {
    append(_publicChatMessageVec, std::move(message));
}

void ChatManager::getNewUnionMessage(ChatMessageData message) {
    append(_unionChatMessageVec, std::move(message));
}

void ChatManager::addFriendsMessage(ChatMessageData message) {
    // Read before the message is moved into the map. The conversation itself has no size limit,
    // unlike the public and union lists.
    const int64_t friendId = message._talkingFriendID;
    _friendsMessageMap[friendId].push_back(std::move(message));
    openNewChatWithFriend(friendId);
}

void ChatManager::openNewChatWithFriend(int64_t friendId) {
    // An open conversation keeps its place; only a friend not yet listed is added, at the end.
    if (std::ranges::find(_talkingFriendsIdTab, friendId) == _talkingFriendsIdTab.end())
        _talkingFriendsIdTab.push_back(friendId);
}

void ChatManager::closeFriendMessage(int64_t friendId) {
    auto it = _friendsMessageMap.find(friendId);
    // The messages are emptied but the map entry stays, so a reference handed out earlier by
    // getFriendMessageVec remains valid and now shows an empty list. A later message opens the
    // conversation again.
    if (it != _friendsMessageMap.end()) it->second.clear();
    std::erase(_talkingFriendsIdTab, friendId);
}

const std::vector<ChatMessageData>& ChatManager::getFriendMessageVec(int64_t friendId) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<ChatMessageData> kNone;
    auto it = _friendsMessageMap.find(friendId);
    return it == _friendsMessageMap.end() ? kNone : it->second;
}

int ChatManager::getUnreadNumByChannel(int channel) const {
    auto it = _channelUnreadNumMap.find(channel);
    return it == _channelUnreadNumMap.end() ? 0 : it->second;
}

// Looks at these three channels only; a count kept under another channel number does not raise the
// notice.
bool ChatManager::getUnreadNumNotice() const {
    using namespace EChatChannel;
    return std::ranges::any_of(
        std::initializer_list<int>{EChatChannelPublic, EChatChannelUnion, EChatChannelFriend},
        [this](int channel) { return getUnreadNumByChannel(channel) > 0; });
}

void ChatManager::onSendNotice(int channel) {
    const ChatLayerUI* screen = ChatLayerUI::getInstance();
    // A closed screen counts as not showing the channel. The notice below goes out in either case,
    // even when no count changed.
    if (!screen || screen->_chooseTag != channel) addUnreadNum(channel);
    dispatchChangeChatNotice();
}

void ChatManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    switch (event.actionId) {
        case K_SOCKET_GET_PUBLIC_CHAT_LIST:  // "ret" is not looked at
            readChannelList(message, "ChatManager 2000 CL", _publicChatMessageVec);
            break;
        case K_SOCKET_GET_UNION_CHAT_LIST:
            if (message.succeeded()) readChannelList(message, "ChatManager 2002 CL", _unionChatMessageVec);
            break;
        case K_SOCKET_GET_FRIEND_CHAT_LIST:
            if (message.succeeded()) onFriendChatList(message);
            break;
        case K_SOCKET_RECEIVED_PUBLIC_MESSAGE:
            if (auto m = ChatMessageData::read(message["MG"], "ChatManager 3355 MG"))
                getNewPublicMessage(std::move(*m));
            break;
        case K_SOCKET_RECEIVED_UNION_MESSAGE:
            if (auto m = ChatMessageData::read(message["MG"], "ChatManager 3356 MG")) {
                getNewUnionMessage(std::move(*m));
                onSendNotice(EChatChannel::EChatChannelUnion);
            }
            break;
        case K_SOCKET_RECEIVED_FRIEND_MESSAGE:
            onFriendMessage(message);
            break;
    }
}

void ChatManager::readChannelList(const ServerMessage& message, const char* where,
                                  std::vector<ChatMessageData>& channel) {
    auto messages = readRecords<ChatMessageData>(message["CL"], where, &ChatMessageData::read);
    // When "CL" yields no list, the channel stays as it is. A list of 60 messages leaves its last
    // 50, because each one passes through append.
    for (ChatMessageData& m : messages.value_or(std::vector<ChatMessageData>{}))
        append(channel, std::move(m));
}

void ChatManager::onFriendChatList(const ServerMessage& message) {
    // Only a reply that brings the conversations replaces them; the open ones stay open.
    _friendsMessageMap.clear();
    for (const auto& [friendId, list] : listEntriesById(message["MSD"], "ChatManager 2004 MSD")) {
        auto messages = readRecords<ChatMessageData>(list, "ChatManager 2004 MSD", &ChatMessageData::read);
        for (ChatMessageData& m : *messages) {
            // Set before addFriendsMessage, which picks the conversation by this field. Each
            // friend with at least one message in the reply is thereby opened too.
            m._talkingFriendID = friendId;
            addFriendsMessage(std::move(m));
        }
    }
}

void ChatManager::onFriendMessage(const ServerMessage& message) {
    std::optional<int64_t> friendId = message["FID"].toInt64();
    // Without a friend id there is no conversation to file the message under, so it is dropped
    // before the message is read, with no unread count and no notice.
    if (!friendId) {
        host::log("ChatManager 3358: no friend \"FID\", skipped");
        return;
    }
    std::optional<ChatMessageData> m = ChatMessageData::read(message["MG"], "ChatManager 3358 MG");
    if (!m) return;
    m->_talkingFriendID = *friendId;
    // Stored first, so that a listener of the notice redraws with it.
    addFriendsMessage(std::move(*m));
    onSendNotice(EChatChannel::EChatChannelFriend);
}

}  // namespace harbor
