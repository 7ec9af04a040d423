/*
 * Draws one investment project and sends the request to invest in it. The owner sets
 * `_investSheet` first, then calls setupUI for the fixed texts and the lock and refreshUI for the
 * button and the countdown. From onEnter to onExit a one-second timer and the invest replies call
 * refreshUI again. The remaining time is read from the UnionManager, never counted here.
 */
#include "app/UI/Union/UnionInvestCell.h"

#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {
constexpr host::Color4B kRunningOutline{34, 95, 127, 255};
constexpr host::Color4B kOfferOutline{175, 57, 16, 255};
constexpr double kRunningLabelX = 95;
constexpr double kOfferLabelX = 110;
constexpr double kCostScale = 0.5;
}  // namespace

void UnionInvestCell::onCreate() {
    baseLayer::onCreate();
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _adviserIcon = bindRequiredNode<host::Sprite>("_adviserIcon");
    _interestValueText = bindRequiredNode<host::Text>("_interestValueText");
    _desText = bindRequiredNode<host::Text>("_desText");
    _durationText = bindRequiredNode<host::Text>("_durationText");
    _menuBtn = bindRequiredNode<host::Button>("_menuBtn");
    _menuText = bindRequiredNode<host::Text>("_menuText");
    _costSprite = bindRequiredNode<host::Sprite>("_costSprite");
    _lockNode = bindRequiredNode("_lockNode");
    _lockText = bindRequiredNode<host::Text>("_lockText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // The touch is let through so that a drag starting on the button can still reach the list
    // beneath it.
    _menuBtn->setSwallowTouches(false);
    onButtonRelease(*_menuBtn, [this] { onInvestPressed(); });
}

void UnionInvestCell::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &UnionInvestCell::onSocketReceived, K_SOCKET_UNION_INVEST);
    _timer = schedule(
        [this](double) {
            // The tick redraws nothing while the union state reports no investment.
            if (UnionManager::getInstance()->isContainInvest()) refreshUI();
        },
        1);
}

void UnionInvestCell::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
    if (_timer) unschedule(_timer);
    // Zero stands for no timer, so a second exit has nothing to stop.
    _timer = 0;
}

void UnionInvestCell::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    if (!msg.succeeded() || !_investSheet) return;
    // Every row on screen hears every reply. Just the row whose project id matches presents the
    // reward, so it does not appear once per row; the others still redraw, as their buttons depend
    // on isInvesting().
    if (msg.getInt("IID") == _investSheet->_projectId) CommonRewardLayer::presentDropItemsOf(K_SOCKET_UNION_INVEST);
    refreshUI();
}

void UnionInvestCell::setupUI() {
    if (!_investSheet) return;
    const GuildInvestSheet& project = *_investSheet;
    _titleText->setString(TLocalizedString(project._projectName));
    _adviserIcon->setSpriteFrame(project._projectIcon);
    _interestValueText->setString(numberText(project._projectInterest) + "%");
    _desText->setString(TLocalizedString(project._projectDesc));
    // Without union data yet the level is unknown: the project stays locked until it comes.
    const auto config = UnionManager::getInstance()->getMyUnionConfig();
    // The needed level itself is enough: a project for level 3 is locked at 2 and open at 3.
    const bool open = config && config->_unionLevel >= project._projectNeedGuildLevel;
    _lockNode->setVisible(!open);
    if (!open) _lockText->setString("商会" + std::to_string(project._projectNeedGuildLevel) + "级开放");
}

void UnionInvestCell::refreshUI() {
    if (!_investSheet) return;
    const GuildInvestSheet& project = *_investSheet;
    const UnionManager& unions = *UnionManager::getInstance();
    const auto entry = unions._investCDMap.find(project._projectId);
    // A project counts as running only with time left; an entry of 0 is treated like a missing one
    // and shows the offer.
    if (entry != unions._investCDMap.end() && entry->second > 0) {
        _menuText->setString("投资中");
        _menuText->enableOutline(kRunningOutline, 2);
        _menuText->setPositionX(kRunningLabelX);
        _costSprite->setVisible(false);
        _durationText->setString("剩余：" + formatTimeToShort(entry->second));
        _menuBtn->loadTextures("ui_anniu_4_0.png", "", "ui_anniu_4_0.png", host::TextureResType::Plist);
        _menuBtn->setEnabled(false);
        return;
    }
    // Rows are reused for other projects, so the offer sets again everything the running look
    // changed: text, outline, position, cost picture and button.
    _menuText->setString(numberText(project._projectMoneyCount) + " 投资");
    _menuText->enableOutline(kOfferOutline, 2);
    _menuText->setPositionX(kOfferLabelX);
    _costSprite->setSpriteFrame(getItemPic(project._projectMoneyType));
    _costSprite->setScale(kCostScale);
    _costSprite->setVisible(true);
    _durationText->setString("投资期限：" + numberText(project._projectDuration) + "天");
    _menuBtn->loadTextures("ui_anniu_4_1.png", "", "", host::TextureResType::Plist);
    // An offer can be pressed only while isInvesting() is false, even if this project itself is
    // not running.
    _menuBtn->setEnabled(!unions.isInvesting());
}

void UnionInvestCell::onInvestPressed() {
    if (!_investSheet) return;
    // Turned off at once, so that a quick second tap does not send the request twice.
    _menuBtn->setEnabled(false);
    GameNetManager::getInstance()->unionInvestProject(_investSheet->_projectId);
}

}  // namespace harbor
