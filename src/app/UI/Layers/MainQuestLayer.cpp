/*
 * Shows the current main quest and sends the claim for its reward. onCreate binds the widgets,
 * wires the claim button and draws the quest for the first time, so the reply observer added in
 * onEnter finds a layer that is already filled. Pressing the button only sends a request; the
 * panel changes when the reply reaches onSocketReceived, which runs refreshMainQuest again. The
 * quest itself is not stored here: both the drawing and the claim ask QuestManager for the current
 * id when they run.
 */
#include "app/UI/Layers/MainQuestLayer.h"

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/ConfigSheet/MainQuestSheet.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/QuestManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "host/UIManager.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Text colours of the progress count, picked by the same `reached` test that enables the claim
// button, so colour and button agree.
const host::Color4B kReachedColor{41, 97, 167, 255};
const host::Color4B kShortColor{255, 77, 77, 255};

}  // namespace

void MainQuestLayer::onModuleLoad() {
    ScreenRegistry::add("MainQuestLayer", [] { return create(); });
}

void MainQuestLayer::onCreate() {
    baseLayer::onCreate();
    _touchNode = bindRequiredNode("_touchNode");
    _bgImg = bindRequiredNode<host::ImageView>("_bgImg");
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _dialogueText = bindRequiredNode<host::Text>("_dialogueText");
    _questNameText = bindRequiredNode<host::Text>("_questNameText");
    _progressText = bindRequiredNode<host::Text>("_progressText");
    _needSumText = bindRequiredNode<host::Text>("_needSumText");
    _questGetBtn = bindRequiredNode<host::Button>("_questGetBtn");
    _rewardPosNode = bindRequiredNode("_rewardPosNode");

    PopupFrame::addBackground(*_blueBgImg);
    // The id is read at the press, not captured at creation, so after a successful claim the same
    // handler sends the id of the quest that is then current.
    onButtonRelease(*_questGetBtn, [] {
        GameNetManager::getInstance()->requestGetMainQuestReward(
            QuestManager::getInstance()->getCurrentMainQuestId());
    });
    setEnableTouch(true);
    refreshMainQuest();

    // Claims every touch without swallowing it, so the claim button still gets its own.
    auto listener = host::TouchListener::create();
    // A listener that does not claim the touch at its start gets no end event, and the end is
    // where the layer decides whether to close.
    listener->onTouchBegan = [](const host::Touch&) { return true; };
    listener->onTouchEnded = [this](const host::Touch& touch) {
        // insideRect() is built from the position of _bgImg, which is relative to its parent, so
        // the touch has to be brought into the parent's space before the two are compared.
        const host::Node* space = _bgImg->getParent();
        const host::Vec2 at = space ? space->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
        if (!insideRect().containsPoint(at)) host::UIManager::getInstance()->dismissLayer();
    };
    host::TouchDispatcher::getInstance()->addListener(listener, _touchNode);
}

void MainQuestLayer::onEnter() {
    baseLayer::onEnter();
    // Paired with the removal in onExit, so the observer is registered while the layer is on
    // stage.
    Net_Add_Observer(this, &MainQuestLayer::onSocketReceived, K_SOCKET_GET_MAIN_QUEST_REWARD);
    doEnterAction();
}

void MainQuestLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// Takes the position as the middle of the bottom edge. With a position of (300, 100) and a size of
// 400 x 200 the rectangle runs from x 100 to 500 and from y 100 to 300. A change of the image's
// anchor needs a change here too.
host::Rect MainQuestLayer::insideRect() const {
    const host::Vec2& p = _bgImg->getPosition();
    const host::Size& s = _bgImg->getContentSize();
    return {p.x - s.width / 2, p.y, s.width, s.height};
}

void MainQuestLayer::refreshMainQuest() {
    const int questId = QuestManager::getInstance()->getCurrentMainQuestId();
    const MainQuestSheet* quest = QuestSheetManager::getInstance()->getMainQuestSheetById(questId);
    // Cleared before the null check, so a refresh neither stacks new cells on old ones nor leaves
    // the last quest's rewards behind when there is no next quest.
    _rewardPosNode->removeAllChildren();
    if (!quest) {
        // Past the last quest of the line, or none yet: nothing to show or claim.
        _dialogueText->setString("");
        _questNameText->setString("");
        _progressText->setString("");
        _needSumText->setString("");
        _questGetBtn->setEnabled(false);
        return;
    }
    _dialogueText->setString(TLocalizedString(quest->_dialogueStr));
    _questNameText->setString(TLocalizedString(quest->_name));
    // At most two rewards are drawn, at x 0 and x 90; further entries of the table are left out.
    for (size_t i = 0; i < quest->_rewardItemTab.size() && i < 2; ++i) {
        auto cell = CellEquipment::create();
        cell->setCellBtnEnable(false);
        cell->setPositionX(static_cast<double>(i) * kRewardStep);
        cell->setAllScele(kRewardScale);
        cell->setItemData({quest->_rewardItemTab[i]._itemId, quest->_rewardItemTab[i]._itemCount, 0, 0});
        _rewardPosNode->addChild(cell);
    }
    const double progress =
        AchievedManager::getInstance()->getMyAchievedProgress(quest->_conditionId, quest->_conditionType);
    const double target = quest->target();
    _progressText->setString(FormatCountText(progress));
    _needSumText->setString("/" + numberText(target));
    // The target follows directly after the progress, so its place depends on the rendered width
    // of the text set just above; measuring before that setString would use the old number.
    _needSumText->setPositionX(_progressText->getPositionX() + _progressText->getAutoRenderSize().width);
    const bool reached = progress >= target;
    _questGetBtn->setEnabled(reached);
    _progressText->setTextColor(reached ? kReachedColor : kShortColor);
}

void MainQuestLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    // A failed reply leaves the panel as it was and shows a toast, with the general error code
    // standing in when the reply carries none.
    if (!msg.succeeded()) return G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Error));
    refreshMainQuest();
    CommonRewardLayer::presentDropItemsOf(K_SOCKET_GET_MAIN_QUEST_REWARD);
}

}  // namespace harbor
