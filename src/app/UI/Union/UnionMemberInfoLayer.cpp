/*
 * Shows one union member and lets the player leave or dissolve the union. Creation binds the
 * nodes, and setData() must follow to supply the member. The exit button leads to a confirmation
 * dialog, whose sure button runs onConfirmed() to send the request. The stored member's rank picks
 * the wording and the request alike, so the two match.
 */
#include "app/UI/Union/UnionMemberInfoLayer.h"

#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Layers/ResureLayer.h"
#include "host/UIManager.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void UnionMemberInfoLayer::onCreate() {
    baseLayer::onCreate();
    // The panel is placed by its top-left corner.
    PopupFrame frame = PopupFrame::bind(*this, 0, [] { host::UIManager::getInstance()->dismissLayer(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _closeButton = frame.closeButton;
    _headNode = bindRequiredNode("_headNode");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _addFriendBtn = bindRequiredNode<host::Button>("_addFriendBtn");
    _exitBtn = bindRequiredNode<host::Button>("_exitBtn");
    _exitBtnText = bindRequiredNode<host::Text>("_exitBtnText");
    // This sprite is the stencil; the head picture added below shows only where the stencil's
    // alpha passes the 0.05 threshold.
    auto clip = host::ClippingNode::create(host::Sprite::createWithSpriteFrameName("touxiang_di_1.png"));
    clip->setAlphaThreshold(0.05);
    clip->addChild(host::Sprite::createWithSpriteFrameName("touxiang_0.jpg"));
    _headNode->addChild(clip);
    // Stays hidden until setData() finds that the member is the player.
    _exitBtn->setVisible(false);
    onButtonRelease(*_addFriendBtn, [] {});
    onButtonRelease(*_exitBtn, [this] { onExitPressed(); });
}

void UnionMemberInfoLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void UnionMemberInfoLayer::setData(const UnionMemberConfig& member) {
    _data = member;
    _nameText->setString(member._userName);
    const bool own = member._userId == UserData::getInstance()->_userId;
    // Set in both cases, so a later call with another member hides the button again.
    _exitBtn->setVisible(own);
    if (own) _exitBtnText->setString(isLeader() ? "解散商会" : "退出商会");
}

void UnionMemberInfoLayer::onExitPressed() {
    auto dialog = ResureLayer::create();
    host::UIManager::getInstance()->presentLayer(dialog, true);
    // The handler keeps a plain `this`, so this layer has to outlive the dialog's button.
    if (dialog->_sureBtn)
        onButtonRelease(*dialog->_sureBtn, [this] { onConfirmed(); });
    dialog->setTitleAndContent("二次确认", TLocalizedString(isLeader() ? "guild_tips_8" : "guild_tips_7"));
}

void UnionMemberInfoLayer::onConfirmed() {
    const int64_t unionId = UnionManager::getInstance()->getMyUnionId();
    if (isLeader())
        GameNetManager::getInstance()->requestDissolutionUnion(unionId);
    else
        GameNetManager::getInstance()->requestLeaveUnion(unionId);
    host::UIManager* ui = host::UIManager::getInstance();
    // The dialog was presented over this layer, so it goes first; this layer is then removed by
    // pointer. Neither waits for the server's reply.
    ui->dismissLayer();
    ui->dismissSpecifiedLayer(this);
}

}  // namespace harbor
