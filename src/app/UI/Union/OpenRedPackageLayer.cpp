/*
 * Runs the popup from the first tap to the reward. A tap on the mask button sends `_ruid` to the
 * server, the reply sets `_isOpen` or `_bFailed`, and these two flags decide whether the next tap
 * asks again or closes. The closed and the opened look both stay in the scene and are swapped by
 * visibility and position. Replies are heard from onEnter until onExit.
 */
#include "app/UI/Union/OpenRedPackageLayer.h"

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/RewardManager.h"
#include "app/GameNetManager.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"

namespace harbor {

void OpenRedPackageLayer::destroyInstance() {
    OpenRedPackageLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "OpenRedPackageLayer:destroyInstance() - no red packet popup is open");
    open->leaveInstance();
}

void OpenRedPackageLayer::destroy7() {
    host::UIManager::getInstance()->dismissSpecifiedLayer(this);
    leaveInstance();
}

void OpenRedPackageLayer::onCreate() {
    baseLayer::onCreate();
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _maskButton = bindRequiredNode<host::Button>("_maskButton");
    _closeNode = bindRequiredNode("_closeNode");
    _openNode = bindRequiredNode("_openNode");
    _diamondSprite = bindRequiredNode<host::Sprite>("_diamondSprite");
    _coinSprite = bindRequiredNode<host::Sprite>("_coinSprite");
    // Both places are kept before showLook can move a node to kAwayX, as nothing else remembers
    // where each look belongs.
    _closeX = _closeNode->getPositionX();
    _openX = _openNode->getPositionX();
    setEnableTouch(true);
    onButtonRelease(*_maskButton, [this] { onMaskPressed(); });
}

void OpenRedPackageLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &OpenRedPackageLayer::onSocketReceived, K_SOCKET_OPEN_RED_PACKAGE);
    doEnterAction();
}

void OpenRedPackageLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void OpenRedPackageLayer::onCleanup() {
    baseLayer::onCleanup();
    leaveInstance();
}

void OpenRedPackageLayer::onMaskPressed() {
    // The button stays off until the reply turns it on again, so a second tap cannot send a second
    // request for the same packet.
    _maskButton->setEnabled(false);
    if (_isOpen || _bFailed) return destroy7();
    GameNetManager::getInstance()->requestOpenPackagePlayers(_ruid);
}

void OpenRedPackageLayer::onSocketReceived(const MessageEvent& event) {
    // A failed opening leaves the closed look; the next tap lets the player out.
    _maskButton->setEnabled(true);
    if (!event.msg().succeeded()) {
        _bFailed = true;
        return;
    }
    _isOpen = true;
    // Just the first item is shown; a missing or empty list gives the opened look without one.
    const auto* items = RewardManager::getInstance()->getDropItemTab(K_SOCKET_OPEN_RED_PACKAGE);
    if (items && !items->empty())
        setupUI(items->front()._itemId, items->front()._itemCount);
    else
        setupUI();
}

void OpenRedPackageLayer::showLook(bool open) {
    _closeNode->setVisible(!open);
    // For open = true the closed packet goes to x = 10000 and the opened one returns to `_openX`;
    // false does the reverse.
    _closeNode->setPositionX(open ? kAwayX : _closeX);
    _openNode->setVisible(open);
    _openNode->setPositionX(open ? _openX : kAwayX);
}

void OpenRedPackageLayer::setupUI() {
    showLook(_isOpen);
    if (_isOpen) {
        _diamondSprite->setVisible(false);
        _coinSprite->setVisible(false);
    }
}

void OpenRedPackageLayer::setupUI(int itemId, double itemCount) {
    showLook(true);
    // An item that is neither diamond nor coin hides both sprites, and the reward frame alone
    // shows it.
    _diamondSprite->setVisible(itemId == K_ITEM_DIAMOND_ID);
    _coinSprite->setVisible(itemId == K_ITEM_COIN_ID);
    auto frame = RewardFrameCell::create();
    frame->_itemType = itemId;
    frame->setCount(numberText(itemCount));
    frame->refreshRewardUI();
    frame->setFrameScale(1);
    frame->setPosition({kRewardX, kRewardY});
    _openNode->addChild(frame);
}

}  // namespace harbor
