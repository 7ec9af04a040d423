/*
 * Lists the players who asked to become friends and redraws the list as server replies arrive. The
 * layer holds its own copy of the manager's list, and the table takes its row count and records
 * from that copy, so refreshLayer renews both together. Replies are observed only between onEnter
 * and onExit.
 */
#include "app/UI/Friend/ApplyFriendLayer.h"

#include "app/CommonDef.h"
#include "app/Data/FriendsManager.h"
#include "app/SoundHelper.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"

namespace harbor {

namespace {

void toast(const char* text) {
    host::UIManager::getInstance()->showToast(text);
}

}  // namespace

void ApplyFriendLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _tableViewNode = bindRequiredNode("_tableViewNode");
    _emptyNode = bindRequiredNode("_emptyNode");
    _agreeAllBtn = bindRequiredNode<host::Button>("_agreeAllBtn");
    _refuseAllBtn = bindRequiredNode<host::Button>("_refuseAllBtn");
    // Neither acts on anybody.
    _refuseAllBtn->addClickEventListener([](host::Widget*) { playButtonSound(); });

    _applyFriendList = FriendsManager::getInstance()->getApplyFriendList();
    // Both lambdas read the member anew on each call, so replacing the list and reloading is
    // enough. They capture the layer itself, which owns the table.
    _tableView = std::make_unique<FriendTable<Cell_ApplyFriend>>(
        *_tableViewNode, host::Size{kListWidth, kListHeight}, kRowHeight,
        [this] { return _applyFriendList.size(); },
        [this](Cell_ApplyFriend& row, size_t index) { row.setUserData(_applyFriendList[index]); });
    _tableView->reloadData();
    refreshLayer();
}

void ApplyFriendLayer::onEnter() {
    baseLayer::onEnter();
    for (int action : {K_SOCKET_REQUEST_AGREE_ADD_FRIEND, K_SOCKET_REQUEST_REFUSE_ADD_FRIEND,
                       K_SOCKET_REQUEST_GET_APPLY_LIST})
        Net_Add_Observer(this, &ApplyFriendLayer::onSocketReceived, action);
}

void ApplyFriendLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void ApplyFriendLayer::refreshLayer() {
    // The copy is replaced before the reload, which would otherwise draw the old applicants again.
    _applyFriendList = FriendsManager::getInstance()->getApplyFriendList();
    _tableView->reloadData();
    _emptyNode->setVisible(_applyFriendList.empty());
}

void ApplyFriendLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId == K_SOCKET_REQUEST_AGREE_ADD_FRIEND) return onAgreeReply(event.msg());
    refreshLayer();  // 1203 and 1205, whatever their "ret"
}

void ApplyFriendLayer::onAgreeReply(const ServerMessage& reply) {
    // A reply without a result counts as Error and ends in the default branch: no toast and no
    // redraw. On success nothing here removes the applicant; the row goes only if the manager's
    // list has already dropped it.
    switch (reply.ret().value_or(ServerReturn::Error)) {
        case ServerReturn::Fail:
            return toast("失败，稍后再试");
        case ServerReturn::Success:
            return refreshLayer();
        case ServerReturn::ConditionLimit:
            return toast("好友数量已满");
        case ServerReturn::MaxValue:
            return toast("对方好友数量已满");
        default:
            return;
    }
}

}  // namespace harbor
