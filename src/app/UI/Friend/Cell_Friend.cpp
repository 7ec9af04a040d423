/*
 * Shows one friend by id and opens the chat with that friend in place of the friend screen.
 */
#include "app/UI/Friend/Cell_Friend.h"

#include "app/Data/ChatManager.h"
#include "app/Data/FriendsManager.h"
#include "app/UI/Chat/ChatLayer.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"

namespace harbor {

void Cell_Friend::onCreate() {
    bindRow();
    _chatBtn = bindRequiredNode<host::Button>("_chatBtn");
    _visitBtn = bindRequiredNode<host::Button>("_visitBtn");
    onRowButton(*_chatBtn, false, [this] { onChatPressed(); });
    onRowButton(*_visitBtn, false, [] {});
}

void Cell_Friend::setFriendId(int64_t friendId) {
    _friendId = friendId;
    // For an id the manager does not know, the row keeps what it showed before, although _friendId
    // has already changed.
    if (const MyFriend* friendData = FriendsManager::getInstance()->getMyFriendUIDataByFriendId(friendId))
        showPlayer(*friendData, "Lv.");
}

void Cell_Friend::onChatPressed() {
    ChatManager::getInstance()->openNewChatWithFriend(_friendId);
    // Created and given the friend before the dismissal, because _friendId may be gone with the
    // row afterwards.
    auto chat = ChatLayer::create();
    chat->setChatWithFriendId(_friendId);
    host::UIManager& ui = *host::UIManager::getInstance();
    ui.dismissLayer();  // the friend screen, this row with it
    ui.presentLayer(chat);
}

}  // namespace harbor
