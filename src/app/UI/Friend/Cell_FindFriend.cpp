/*
 * Shows one found player and sends the friend request. Whether the player was already asked is
 * looked up in the friends manager rather than kept in the row, so the button is right again when
 * the row is filled with another record.
 */
#include "app/UI/Friend/Cell_FindFriend.h"

#include "app/Data/FriendsManager.h"
#include "app/UI/Friend/FriendCap.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

struct ApplyLook {
    const char* picture;
    const char* caption;
    host::Color4B outline;
};
constexpr ApplyLook kApplied{"ui_anniu_2_1.png", "已申请", {175, 57, 16, 255}};
constexpr ApplyLook kNotApplied{"ui_anniu_2_0.png", "申请", {0, 93, 125, 255}};
constexpr int kOutlineWidth = 2;

}  // namespace

void Cell_FindFriend::onCreate() {
    bindRow();
    _addBtn = bindRequiredNode<host::Button>("_addBtn");
    _btnText = bindRequiredNode<host::Text>("_btnText");
    onRowButton(*_addBtn, false, [this] { onAddPressed(); });
}

void Cell_FindFriend::setFriendData(const MyFriend& record) {
    _data = record;
    showPlayer(_data, "Lv. ");
    showApplied(FriendsManager::getInstance()->checkApplyOtherRecord(_data._friendUserId));
}

// Picture, caption and outline are all set for either state, so nothing of the earlier look
// remains on a refilled row.
void Cell_FindFriend::showApplied(bool applied) {
    const ApplyLook& look = applied ? kApplied : kNotApplied;
    _addBtn->loadTextureNormal(look.picture, host::TextureResType::Plist);
    _btnText->setString(look.caption);
    _btnText->enableOutline(look.outline, kOutlineWidth);
}

void Cell_FindFriend::onAddPressed() {
    FriendsManager& friends = *FriendsManager::getInstance();
    // The button stays enabled after a request; this check is what keeps a second press from
    // sending another.
    if (friends.checkApplyOtherRecord(_data._friendUserId)) return;
    if (!roomForOneMoreFriend("Cell_FindFriend")) {
        host::UIManager::getInstance()->showToast("好友数量已满");
        return;
    }
    friends.requestAddFriend(_data._friendUserId);
    // Shown at once, without waiting for the server's reply.
    showApplied(true);
}

}  // namespace harbor
