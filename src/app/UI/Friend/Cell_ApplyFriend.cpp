/*
 * Shows one applicant and sends the player's answer. setUserData comes before any press, because
 * both handlers take the user id from the stored record.
 */
#include "app/UI/Friend/Cell_ApplyFriend.h"

#include "app/Data/FriendsManager.h"
#include "app/GameNetManager.h"
#include "app/UI/Friend/FriendCap.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"

namespace harbor {

void Cell_ApplyFriend::onCreate() {
    bindRow();
    _agreeBtn = bindRequiredNode<host::Button>("_agreeBtn");
    _refuseBtn = bindRequiredNode<host::Button>("_refuseBtn");
    onRowButton(*_agreeBtn, true, [this] { onAgreePressed(); });
    onRowButton(*_refuseBtn, true, [this] { onRefusePressed(); });
}

void Cell_ApplyFriend::setUserData(const MyFriend& record) {
    _data = record;
    showPlayer(_data, "Lv. ");
}

void Cell_ApplyFriend::onAgreePressed() {
    // The row stays as it is until the reply.
    if (!roomForOneMoreFriend("Cell_ApplyFriend")) {
        host::UIManager::getInstance()->showToast("好友数量已满");
        return;
    }
    GameNetManager::getInstance()->requestAgreeAddFriend(_data._friendUserId);
}

// Unlike agreeing, refusing changes the manager's list at once; a refusal that fails does not put
// the applicant back here.
void Cell_ApplyFriend::onRefusePressed() {
    GameNetManager::getInstance()->requestRefuseAddFriend(_data._friendUserId);
    FriendsManager::getInstance()->deleteFromApplyList(_data._friendUserId);
}

}  // namespace harbor
