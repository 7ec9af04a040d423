#include "app/UI/Chat/ChatFriendLayer.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/Data/ChatManager.h"
#include "app/GameNetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Chat/Cell_ChatFriend.h"
#include "app/UI/Chat/Cell_ChatMessage.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"

namespace harbor {

void ChatFriendLayer::onCreate() {
    baseLayer::onCreate();
    _talkingFriendId = 0;
    _friendScrollView = bindRequiredNode<host::ScrollView>("_friendScrollView");
    _headPosNode = bindRequiredNode("_headPosNode");
    _chooseImg = bindRequiredNode<host::ImageView>("_chooseImg");
    _messageScrollView = bindRequiredNode<host::ScrollView>("_messageScrollView");
    _messagePosNode = bindRequiredNode("_messagePosNode");
    _talkIngNode = bindRequiredNode("_talkIngNode");
    _messageNode = bindRequiredNode("_messageNode");
    _sendBtn = bindRequiredNode<host::Button>("_sendBtn");
    _closeBtn = bindRequiredNode<host::Button>("_closeBtn");
    _friendScrollView->setScrollBarEnabled(false);
    _messageScrollView->setScrollBarEnabled(false);
    _closeBtn->setVisible(false);
    _sendBtn->addClickEventListener([this](host::Widget*) { onSendPressed(); });
    makeInputBox(*_messageNode, *this);
    setEnableTouch(false);

    _talkingFriendsIdTab = &ChatManager::getInstance()->getAllChattingFriendsId();
    rebuild();
}

void ChatFriendLayer::onEnter() {
    for (int action :
         {K_SOCKET_GET_FRIEND_CHAT_LIST, K_SOCKET_RECEIVED_FRIEND_MESSAGE, K_SOCKET_SEND_FRIEND_CHAT})
        Net_Add_Observer(this, &ChatFriendLayer::onSocketReceived, action);
    GameNetManager::getInstance()->requestGetChatFriend();
}

void ChatFriendLayer::onExit() {
    Net_Remove_Observer(this);
}

void ChatFriendLayer::rebuild() {
    refresAllFriends();
    refreshMessageView();
    refresChooseBg();
}

void ChatFriendLayer::setChatWithFriendId(int64_t friendId) {
    _talkingFriendId = friendId;
    refreshMessageView();
    refresChooseBg();
}

void ChatFriendLayer::fitColumn(host::ScrollView& column, host::Node& holder, size_t rows) {
    const host::Size& view = column.getContentSize();
    const double height = std::max(view.height, kRowHeight * static_cast<double>(rows));
    column.setInnerContainerSize({view.width, height});
    holder.setPositionY(height);
}

void ChatFriendLayer::refresAllFriends() {
    _talkingFriendsIdTab = &ChatManager::getInstance()->getAllChattingFriendsId();
    _headPosNode->removeAllChildren();
    const std::vector<int64_t>& friends = *_talkingFriendsIdTab;
    if (friends.empty()) {
        _talkIngNode->setVisible(false);
        _talkingFriendId = 0;
        return;
    }
    _talkIngNode->setVisible(true);
    if (_talkingFriendId == 0) _talkingFriendId = friends.front();
    for (size_t i = 1; i <= friends.size(); ++i) {
        auto head = Cell_ChatFriend::create();
        head->setPosition(0, -kRowHeight * static_cast<double>(i));
        _headPosNode->addChild(head);
        head->setFriendId(friends[i - 1]);
        head->_headBtn->setTag(static_cast<int>(i));
        // A drag of the column that ends on a head chooses nothing.
        head->_headBtn->addTouchEventListener(
            [this, cell = head.get()](host::Widget* sender, host::Widget::TouchEventType type) {
                if (!cell->_tapWatch.isMoved()) onFriendHeadBtnEvent(sender, type);
            });
    }
    fitColumn(*_friendScrollView, *_headPosNode, friends.size());
}

void ChatFriendLayer::refreshMessageView() {
    _messagePosNode->removeAllChildren();
    if (_talkingFriendId == 0) return;
    const std::vector<ChatMessageData>& messages =
        ChatManager::getInstance()->getFriendMessageVec(_talkingFriendId);
    for (size_t i = 1; i <= messages.size(); ++i) {
        auto row = Cell_ChatMessage::create();
        row->setPosition(0, -kRowHeight * static_cast<double>(i));
        _messagePosNode->addChild(row);
        row->setMessage(messages[i - 1]);
    }
    fitColumn(*_messageScrollView, *_messagePosNode, messages.size());
    _messageScrollView->jumpToBottom();
}

void ChatFriendLayer::refresChooseBg() {
    const std::vector<int64_t>& friends = *_talkingFriendsIdTab;
    auto chosen = std::ranges::find(friends, _talkingFriendId);
    // A chosen friend without an open conversation has no head to stand on.
    if (_talkingFriendId == 0 || chosen == friends.end()) {
        _chooseImg->setVisible(false);
        return;
    }
    const double position = static_cast<double>(chosen - friends.begin() + 1);
    _chooseImg->setVisible(true);
    _chooseImg->setPositionY(_headPosNode->getPositionY() - kRowHeight * position);
}

void ChatFriendLayer::onFriendHeadBtnEvent(host::Widget* sender, host::Widget::TouchEventType eventType) {
    if (eventType != host::Widget::TouchEventType::Ended) return;
    const int position = sender->getTag();
    const std::vector<int64_t>& friends = *_talkingFriendsIdTab;
    if (position < 1 || static_cast<size_t>(position) > friends.size()) return;
    _talkingFriendId = friends[static_cast<size_t>(position) - 1];
    refreshMessageView();
    refresChooseBg();
}

void ChatFriendLayer::onSendPressed() {
    playButtonSound();
    std::optional<std::string> text = takeMessage();
    if (!text || _talkingFriendId == 0) return;
    GameNetManager::getInstance()->requestSendChatFriend(*text, _talkingFriendId);
}

void ChatFriendLayer::onSocketReceived(const MessageEvent&) {
    // Each of the three (the list, a pushed message, a send's reply) rebuilds the whole page.
    rebuild();
}

}  // namespace harbor
