#include "app/UI/Chat/Cell_ChatMessage.h"

#include "app/Data/ChatMessageData.h"
#include "app/Data/UserData.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_ChatMessage::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _bgNode = bindRequiredNode("_bgNode");
    _nickNameText = bindRequiredNode<host::Text>("_nickNameText");
    _chatText = bindRequiredNode<host::Text>("_chatText");
}

void Cell_ChatMessage::setMessage(const ChatMessageData& message) {
    const bool mine = message._userId == UserData::getInstance()->_userId;
    _bgNode->setScaleX(mine ? -1 : 1);
    _nickNameText->setString(mine ? "我" : message._userName);
    _nickNameText->setAnchorPoint({mine ? 1.0 : 0.0, 1});
    _nickNameText->setPositionX(mine ? kOwnNameX : kOtherNameX);
    _chatText->setString(message._userMessage);
}

}  // namespace harbor
