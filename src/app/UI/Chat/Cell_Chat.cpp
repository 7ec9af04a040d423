#include "app/UI/Chat/Cell_Chat.h"

#include <string>

#include "app/Data/ChatMessageData.h"
#include "app/UI/Chat/ChatHead.h"
#include "app/UI/Chat/ChatInputBox.h"
#include "app/Utf8Text.h"
#include "host/scene/Label.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_Chat::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _nickNameText = bindRequiredNode<host::Text>("_nickNameText");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _chatBgImg = bindRequiredNode<host::ImageView>("_chatBgImg");
    _chatText = bindRequiredNode<host::Text>("_chatText");
    _iconNode = bindRequiredNode("_iconNode");
    _chatText->setVisible(false);

    auto label = host::Label::createWithTTF("", ChatInputBox::kFont, kMessageFontSize);
    label->setLineHeight(kMessageLineHeight);
    label->setMaxLineWidth(kMessageWidth);
    label->setAnchorPoint({0, 1});
    label->setPosition(_chatText->getPosition());
    label->setTextColor(_chatText->getTextColor());
    label->setName("_messageLabel");
    _messageLabel = label.get();
    _chatText->getParent()->addChild(label);

    addChatHead(*_iconNode);
}

void Cell_Chat::refreshUI(const ChatMessageData& chatMessage, int) {
    // Players' own texts: shown as they come, never looked up or formatted.
    _nickNameText->setString(SubStringUTF8(chatMessage._userName, 1, kNameCharacters));
    _levelText->setString("LV. " + std::to_string(chatMessage._userLevel));
    _messageLabel->setString(chatMessage._userMessage);
    const host::Size& text = _messageLabel->getContentSize();
    _chatBgImg->setContentSize({text.width + kBubbleExtraWidth, text.height + kBubbleExtraHeight});
}

}  // namespace harbor
