#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Text;
}  // namespace host

namespace harbor {

struct ChatMessageData;

// One message of a private conversation: the player's own lines on the mirrored side under
// "我", the partner's under the partner's name. Rows let touches through to the column.
class Cell_ChatMessage : public baseLayer {
  public:
    static inline ResourceFilename<Cell_ChatMessage> RESOURCE_FILENAME{"Cell_ChatMessage.csb"};
    static std::shared_ptr<Cell_ChatMessage> create() { return createView<Cell_ChatMessage>(); }

    // Where the name's corner stands: the top-right one for the player, the top-left for others.
    static constexpr double kOwnNameX = 510;
    static constexpr double kOtherNameX = 40;

    void onCreate() override;
    void setMessage(const ChatMessageData& message);

    host::Node* _bgNode = nullptr;
    host::Text* _nickNameText = nullptr;
    host::Text* _chatText = nullptr;
};

}  // namespace harbor
