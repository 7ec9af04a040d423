#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Chat/ChatInputBox.h"
#include "host/ui/Widget.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class ScrollView;
}  // namespace host

namespace harbor {

// The friend tab of the chat screen: the heads of the open private conversations, the messages
// of the chosen one and a typing line of its own. Made the first time the tab shows, then only
// hidden and shown; it goes on rebuilding while hidden. Lets touches through to the screen.
class ChatFriendLayer : public baseLayer, public ChatInputBox {
  public:
    static inline ResourceFilename<ChatFriendLayer> RESOURCE_FILENAME{"ChatFriendLayer.csb"};
    static std::shared_ptr<ChatFriendLayer> create() { return createView<ChatFriendLayer>(); }

    // The height of a head and of a message row.
    static constexpr double kRowHeight = 130;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Chooses that conversation; the friends column stays as it was built.
    void setChatWithFriendId(int64_t friendId);
    void refresAllFriends();
    void refreshMessageView();
    void refresChooseBg();
    void onFriendHeadBtnEvent(host::Widget* sender, host::Widget::TouchEventType eventType);
    void onSocketReceived(const MessageEvent& event);

    // The chat state's own list of open conversations, in the order they opened.
    const std::vector<int64_t>* _talkingFriendsIdTab = nullptr;
    int64_t _talkingFriendId = 0;  // 0: none chosen

    host::ScrollView* _friendScrollView = nullptr;
    host::Node* _headPosNode = nullptr;
    host::ImageView* _chooseImg = nullptr;
    host::ScrollView* _messageScrollView = nullptr;
    host::Node* _messagePosNode = nullptr;
    host::Node* _talkIngNode = nullptr;
    host::Node* _messageNode = nullptr;
    host::Button* _sendBtn = nullptr;
    host::Button* _closeBtn = nullptr;

  private:
    void rebuild();
    void onSendPressed();
    // Sets the column's inner height to fit `rows`, at least the view, and puts `holder` at its
    // top.
    static void fitColumn(host::ScrollView& column, host::Node& holder, size_t rows);
};

}  // namespace harbor
