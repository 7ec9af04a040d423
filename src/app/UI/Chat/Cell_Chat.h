#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class ImageView;
class Label;
class Text;
}  // namespace host

namespace harbor {

struct ChatMessageData;

// One message of the public or union table: the sender's head, name and level and the message
// in a bubble that grows with it. Rows let touches through to the table.
class Cell_Chat : public baseLayer {
  public:
    static inline ResourceFilename<Cell_Chat> RESOURCE_FILENAME{"Cell_Chat.csb"};
    static std::shared_ptr<Cell_Chat> create() { return createView<Cell_Chat>(); }

    // Characters of the sender's name shown.
    static constexpr int kNameCharacters = 14;
    static constexpr double kMessageFontSize = 24;
    static constexpr double kMessageLineHeight = 30;
    static constexpr double kMessageWidth = 510;
    // The bubble's margin around the message, in width and in height.
    static constexpr double kBubbleExtraWidth = 30;
    static constexpr double kBubbleExtraHeight = 20;

    void onCreate() override;
    // Fills everything the row shows from the message; the channel changes nothing.
    void refreshUI(const ChatMessageData& chatMessage, int type);

    host::Text* _nickNameText = nullptr;
    host::Text* _levelText = nullptr;
    host::ImageView* _chatBgImg = nullptr;
    host::Text* _chatText = nullptr;  // hidden: only the message's place
    host::Node* _iconNode = nullptr;
    host::Label* _messageLabel = nullptr;
};

}  // namespace harbor
