/*
 * Draws the friends manager's id list as rows and keeps the count text and the empty note in step
 * with it. The layer points at the manager's list instead of copying it. All redrawing goes
 * through refreshLayer, which onCreate calls last, once the nodes, the cap and the table exist,
 * and which each observed reply calls again.
 */
#include "app/UI/Friend/FriendListLayer.h"

#include <string>

#include "app/CommonDef.h"
#include "app/Data/FriendsManager.h"
#include "host/Log.h"
#include "host/ui/Text.h"

namespace harbor {

void FriendListLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _tableViewNode = bindRequiredNode("_tableViewNode");
    _friendNumText = bindRequiredNode<host::Text>("_friendNumText");
    _emptyNode = bindRequiredNode("_emptyNode");

    FriendsManager& friends = *FriendsManager::getInstance();
    _friendLimitNum = friends.getFriendsLimitNum();
    if (!_friendLimitNum)
        host::log("FriendListLayer: no friend cap in the settings table, the count stands alone");
    _myFriendIdList = &friends.getMyFriendsIdList();
    _tableView = std::make_unique<FriendTable<Cell_Friend>>(
        *_tableViewNode, host::Size{kListWidth, kListHeight}, kRowHeight,
        [this] { return _myFriendIdList ? _myFriendIdList->size() : 0; },
        [this](Cell_Friend& row, size_t index) { row.setFriendId((*_myFriendIdList)[index]); });
    refreshLayer();
}

void FriendListLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &FriendListLayer::onSocketReceived, K_SOCKET_REQUEST_GET_FRIENDS_LIST);
}

void FriendListLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// The pointer is taken afresh before the reload, because the table's callbacks read the ids
// through it.
void FriendListLayer::refreshLayer() {
    _myFriendIdList = &FriendsManager::getInstance()->getMyFriendsIdList();
    _tableView->reloadData();
    const size_t count = _myFriendIdList->size();
    std::string text = std::to_string(count);
    // The cap is a double and is cut to a whole number: 12 friends under a cap of 50.0 read
    // "12/50", and without a cap just "12".
    if (_friendLimitNum) text += "/" + std::to_string(static_cast<int>(*_friendLimitNum));  // "%d/%d"
    _friendNumText->setString(text);
    _emptyNode->setVisible(count == 0);
}

void FriendListLayer::onSocketReceived(const MessageEvent&) {
    refreshLayer();  // whatever its "ret"
}

}  // namespace harbor
