#pragma once
#include <cstdint>
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Chat/ChatInputBox.h"
#include "app/UI/Chat/ChatLayerUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class ChatFriendLayer;
class ChatTableView;

// The chat screen, modal on the screen stack: the public, union and private channels under three
// tabs with their unread dots, the typing line and the send and back buttons. It is the open chat
// screen from its creation until it closes, so that the chat state counts as unread only what
// the shown tab does not show.
class ChatLayer : public baseLayer, public ChatLayerUI, public ChatInputBox {
  public:
    static inline ResourceFilename<ChatLayer> RESOURCE_FILENAME{"ChatLayer.csb"};
    static std::shared_ptr<ChatLayer> create() { return createView<ChatLayer>(); }
    // Its set-up in the module load list: the main scene and the friend rows open it through the
    // registry.
    static void onModuleLoad();
    // The open chat screen, or nullptr.
    static ChatLayer* getInstance();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Opens the private conversation with that friend on the friend tab. Works before the screen
    // is presented; the caller has opened the conversation in the chat state first, so that the
    // page, built here, shows its head.
    void setChatWithFriendId(int64_t friendId);
    void refreshUI(int tag);
    void refreshLayerNotice(int chatChannel);
    void onSocketEvent(const MessageEvent& event);

    host::Button* _backBtn = nullptr;
    host::Button* _sendBtn = nullptr;
    host::Node* _messageNode = nullptr;
    host::Node* _chatPosNode = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    NodeArray<host::Button> _checkBtn;
    NodeArray<host::Text> _menuText;
    NodeArray<host::Sprite> _menuSpr;
    NodeArray<host::Sprite> _noticeSpr;
    ChatTableView* _tableView = nullptr;
    ChatFriendLayer* _chatFriendLayer = nullptr;

  private:
    void onTabPressed(int tag);
    void onSendPressed();
    void onBackPressed();
    void layoutTabs();
    // Shows the friend page, made the first time.
    void showFriendPage();
};

}  // namespace harbor
