#include "app/UI/Chat/Cell_ChatFriend.h"

#include "app/Data/FriendsManager.h"
#include "app/UI/Chat/ChatHead.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_ChatFriend::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _headBtn = bindRequiredNode<host::Button>("_headBtn");
    _nickNameText = bindRequiredNode<host::Text>("_nickNameText");
    _iconNode = bindRequiredNode("_iconNode");
    _headBtn->setSwallowTouches(false);
    _tapWatch.install(this);
    addChatHead(*_iconNode);
}

void Cell_ChatFriend::setFriendId(int64_t friendId) {
    if (const MyFriend* friendData = FriendsManager::getInstance()->getMyFriendUIDataByFriendId(friendId))
        _nickNameText->setString(friendData->_name);
}

}  // namespace harbor
