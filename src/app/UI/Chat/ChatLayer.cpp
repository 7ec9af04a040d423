#include "app/UI/Chat/ChatLayer.h"

#include <initializer_list>
#include <string>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/Data/UnionManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TabStrip.h"
#include "app/UI/Chat/ChatFriendLayer.h"
#include "app/UI/Chat/ChatTableView.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

using namespace EChatChannel;
constexpr int kChannels[] = {EChatChannelPublic, EChatChannelUnion, EChatChannelFriend};
// The tabs' usual x, 168 apart.
constexpr TabStrip kTabs{126, 168};

constexpr int kObservedActions[] = {
    K_SOCKET_GET_PUBLIC_CHAT_LIST,    K_SOCKET_SEND_PUBLIC_CHAT,         K_SOCKET_GET_UNION_CHAT_LIST,
    K_SOCKET_SEND_UNION_CHAT,         K_SOCKET_GET_FRIEND_CHAT_LIST,     K_SOCKET_SEND_FRIEND_CHAT,
    K_SOCKET_GET_RECRUIT_CHAT_LIST,   K_SOCKET_RECEIVED_PUBLIC_MESSAGE,  K_SOCKET_RECEIVED_UNION_MESSAGE,
    K_SOCKET_RECEIVED_FRIEND_MESSAGE, K_SOCKET_RECEIVED_RECRUIT_MESSAGE, K_SOCKET_UNION_JOIN_IN,
};

void toast(const std::string& text) {
    host::UIManager::getInstance()->showToast(text);
}

// The result of a send on any channel; a success shows nothing.
void toastSendResult(const ServerMessage& reply) {
    const std::optional<int> ret = reply.ret();
    if (ret == ServerReturn::Success) return;
    if (ret == ServerReturn::Invalid)
        toast("非法字符");
    else if (ret == ServerReturn::LackOfAvailableClickCount)
        toast("使用命令成功");
    else
        toast("发送失败");
}

void toastJoinResult(const ServerMessage& reply) {
    switch (reply.ret().value_or(ServerReturn::Error)) {
        case ServerReturn::Success:
            toast("申请成功");
            break;
        case ServerReturn::LevelNotEnough:
            toast("等级不足");
            break;
        case ServerReturn::CDNotEnough:
            toast("不能频繁加入");
            break;
        case ServerReturn::MaxValue:
            toast("人数已满");
            break;
        default:
            toast("请求失败，稍后再试");
            break;
    }
}

}  // namespace

void ChatLayer::onModuleLoad() {
    ScreenRegistry::add("ChatLayer", [] { return create(); });
}

ChatLayer* ChatLayer::getInstance() {
    return dynamic_cast<ChatLayer*>(ChatLayerUI::getInstance());
}

void ChatLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(true);

    _backBtn = bindRequiredNode<host::Button>("_backBtn");
    _sendBtn = bindRequiredNode<host::Button>("_sendBtn");
    _messageNode = bindRequiredNode("_messageNode");
    _chatPosNode = bindRequiredNode("_chatPosNode");
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    bindNodeArrayByName("_checkBtn", _checkBtn);
    bindNodeArrayByName("_menuText", _menuText);
    bindNodeArrayByName("_menuSpr", _menuSpr);
    bindNodeArrayByName("_noticeSpr", _noticeSpr);

    PopupFrame::addBackground(*_blueBgImg);

    _backBtn->addClickEventListener([this](host::Widget*) { onBackPressed(); });
    _sendBtn->addClickEventListener([this](host::Widget*) { onSendPressed(); });
    for (int tag : kChannels)
        if (host::Button* tab = nodeAt(_checkBtn, tag))
            tab->addClickEventListener([this, tag](host::Widget*) { onTabPressed(tag); });

    makeInputBox(*_messageNode, *this);

    auto table = ChatTableView::create();
    _tableView = table.get();
    _chatPosNode->addChild(table);
    _tableView->setType(EChatChannelPublic);

    refreshUI(EChatChannelPublic);
    refreshLayerNotice(EChatChannelUnion);
    refreshLayerNotice(EChatChannelFriend);
}

void ChatLayer::onEnter() {
    for (int action : kObservedActions) Net_Add_Observer(this, &ChatLayer::onSocketEvent, action);
}

void ChatLayer::onExit() {
    Net_Remove_Observer(this);
    // Closed: what arrives from now on counts as unread, even while this object lives on.
    leaveInstance();
}

void ChatLayer::setChatWithFriendId(int64_t friendId) {
    refreshUI(EChatChannelFriend);
    _chatFriendLayer->setChatWithFriendId(friendId);
}

void ChatLayer::showFriendPage() {
    if (_chatFriendLayer) {
        _chatFriendLayer->setVisible(true);
        return;
    }
    auto page = ChatFriendLayer::create();
    _chatFriendLayer = page.get();
    _chatPosNode->addChild(page);  // after the table, so above it
}

void ChatLayer::refreshUI(int tag) {
    if (tag == EChatChannelFriend) {
        showFriendPage();
    } else {
        if (tag == EChatChannelUnion && UnionManager::getInstance()->getMyUnionId() == 0) {
            toast("暂无商会");
            return;
        }
        if (_chatFriendLayer) _chatFriendLayer->setVisible(false);
    }
    _chooseTag = tag;
    ChatManager::getInstance()->setChatChannel(tag);
    layoutTabs();
    ChatManager::getInstance()->resetUnreadNum(tag);
    _tableView->setType(tag);
    refreshLayerNotice(tag);
}

void ChatLayer::layoutTabs() {
    kTabs.layout(_checkBtn, _menuText, _menuSpr, {EChatChannelPublic, EChatChannelUnion, EChatChannelFriend},
                 _chooseTag);
}

void ChatLayer::refreshLayerNotice(int chatChannel) {
    if (host::Sprite* dot = nodeAt(_noticeSpr, chatChannel))
        dot->setVisible(ChatManager::getInstance()->getUnreadNumByChannel(chatChannel) > 0);
}

void ChatLayer::onTabPressed(int tag) {
    playButtonSound();
    if (tag == _chooseTag) return;
    refreshUI(tag);
}

void ChatLayer::onSendPressed() {
    playButtonSound();
    std::optional<std::string> text = takeMessage();
    if (!text) return;
    ChatManager& chat = *ChatManager::getInstance();
    if (_chooseTag == EChatChannelPublic)
        chat.sendPublicMessage(*text);
    else if (_chooseTag == EChatChannelUnion)
        chat.sendUnionMessage(*text);
    // The friend tab sends through its own page.
}

void ChatLayer::onBackPressed() {
    playButtonSound();
    dispatchChangeChatNotice();
    host::UIManager::getInstance()->dismissLayer();
}

void ChatLayer::onSocketEvent(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_SEND_PUBLIC_CHAT:
        case K_SOCKET_SEND_UNION_CHAT:
        case K_SOCKET_SEND_FRIEND_CHAT:
            toastSendResult(event.msg());
            return;
        case K_SOCKET_UNION_JOIN_IN:
            toastJoinResult(event.msg());
            return;
        case K_SOCKET_RECEIVED_UNION_MESSAGE:
            refreshLayerNotice(EChatChannelUnion);
            break;
        case K_SOCKET_RECEIVED_FRIEND_MESSAGE:
            refreshLayerNotice(EChatChannelFriend);
            break;
        default:
            break;  // the list replies and the other pushes
    }
    _tableView->refreshUI();
}

}  // namespace harbor
