/*
 * Draws one purchase step of a ground as passed, open or locked, and starts the negotiation when
 * the open one is tapped. The state comes from comparing _stepIdx with the number of steps bought,
 * read from the record at setup and passed in when a step is unlocked later. Both paths set
 * _canClick, which the touch handler relies on, so _groundIdx and _stepIdx must be set before
 * setupMergeDotUI().
 */
#include "app/UI/Building/MergeDotLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/MapTapArea.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Building/NegotiationLayer.h"
#include "host/UIManager.h"
#include "host/actions/ActionEase.h"
#include "host/actions/ScaleTo.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

void MergeDotLayer::onCreate() {
    baseLayer::onCreate();
    _stageSprite = bindRequiredNode<host::Sprite>("_stageSprite");
    _stageText = bindRequiredNode<host::Text>("_stageText");
    _rootNode = bindRequiredNode("_rootNode");
    _csbNode = bindRequiredNode("_csbNode");
    setEnableTouch(false);
}

// The dot passes itself as the listener, so presses on this area arrive at the three touch methods
// below.
void MergeDotLayer::initScrollViewButton(host::Node* container) {
    HARBOR_ASSERT(container != nullptr, "MergeDotLayer:initScrollViewButton() - container is nil");
    _button = addMapTapArea(this, container, {kButtonWidth, kButtonHeight}, {0, 0}, this, 255, "empty.png");
}

int MergeDotLayer::boughtSteps() const {
    HARBOR_ASSERT(_groundIdx > 0, "MergeDotLayer: the ground index is not positive");
    const BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    HARBOR_ASSERT(record != nullptr,
                  "MergeDotLayer: ground " + std::to_string(_groundIdx) + " has no record");
    return record->_mergeStep;
}

// Plays the first animation once and starts the looping one from its end callback. The callback
// runs after this method has returned, so it captures a string copy of the name and the holder
// rather than the parameters.
void MergeDotLayer::playBirthThenBuff(const char* birth, const char* buff) {
    host::Node* holder = _csbNode;
    const double speed = getCsbPlaySpeed();
    std::string loop = buff;
    playCsbAnimation(holder, birth, false, 1.0, speed,
                     [holder, loop, speed] { playCsbAnimation(holder, loop, true, 1.0, speed); });
}

bool MergeDotLayer::setupMergeDotUI() {
    const int bought = boughtSteps();
    _stageText->setString(std::to_string(_groundIdx) + " - " + std::to_string(_stepIdx));
    // Just the step after the last bought one is open. With 2 bought, steps 1 and 2 are passed, 3
    // can be tapped and 4 is locked.
    _canClick = _stepIdx == bought + 1;
    if (_stepIdx > bought + 1)
        playBirthThenBuff("UI_guanka_jiesuo_birth_01.csb", "UI_guanka_jiesuo_buff_01.csb");
    else if (_canClick)
        playBirthThenBuff("UI_guanka_vs_birth_01.csb", "UI_guanka_vs_buff_01.csb");
    else
        playBirthThenBuff("UI_guanka_tongguo_birth_01.csb", "UI_guanka_tongguo_buff_01.csb");
    return _canClick;
}

// A locked dot keeps what it plays; the others start again from an empty holder.
bool MergeDotLayer::newStepUnlocked(int currentStepIdx) {
    // The same rule as in setupMergeDotUI(), but measured against the argument instead of the
    // record. Called with 3, dot 3 turns to passed, dot 4 opens with the unlocking animation and
    // dot 5 stays locked.
    _canClick = _stepIdx == currentStepIdx + 1;
    if (_stepIdx > currentStepIdx + 1) return false;
    // The loop started earlier would otherwise remain in the holder beside the new animation.
    _csbNode->removeAllChildren();
    if (_canClick)
        playBirthThenBuff("UI_guanka_jiesuo_cast_01.csb", "UI_guanka_vs_buff_01.csb");
    else
        playBirthThenBuff("UI_guanka_tongguo_birth_01.csb", "UI_guanka_tongguo_buff_01.csb");
    return _canClick;
}

void MergeDotLayer::onScrollViewButtonTouchBegan(ScrollViewButton*) {
    _stageSprite->stopAllActions();
    _stageSprite->runAction(host::ScaleTo::create(0.06, 0.9));
}

void MergeDotLayer::onScrollViewButtonTouchMoved(ScrollViewButton*) {}

void MergeDotLayer::onScrollViewButtonTouchEnded(ScrollViewButton* button) {
    // Ends a press animation that may still be running, so two scalings do not pull at the sprite
    // together. The bounce back to full size comes before the checks below, so a drag or a tap on
    // a closed dot also restores it.
    _stageSprite->stopAllActions();
    _stageSprite->runAction(host::EaseElasticOut::create(host::ScaleTo::create(0.3, 1.0), 0.3));
    if (button->isMoveTooFar() || !_canClick) return;
    playButtonSound();
    openNegotiation();
}

// Nothing is charged here: the whole price has only to be owned.
void MergeDotLayer::openNegotiation() {
    const GroundBuySheet* step =
        GroundConfigManager::getInstance()->getGroundBuySheetByGroundIdxAndStepIdx(_groundIdx, _stepIdx);
    HARBOR_ASSERT(step != nullptr, "MergeDotLayer: no purchase step " + std::to_string(_stepIdx) +
                                       " of ground " + std::to_string(_groundIdx));
    // Owning exactly the price is enough. With less, a toast appears and no layer is created.
    if (GameItemManager::getInstance()->getItemCount(step->_mergeMoneyType) < step->_mergePrice) {
        host::UIManager::getInstance()->showToast("谈判资金不够");
        return;
    }
    auto negotiation = NegotiationLayer::create();
    host::UIManager::getInstance()->presentLayer(negotiation);
    // Both indexes are filled in before setupUI() and startNegotiating(), so the layer knows its
    // step by the time either runs.
    negotiation->_groundIdx = _groundIdx;
    negotiation->_stepIdx = _stepIdx;
    negotiation->setupUI();
    negotiation->startNegotiating();
}

}  // namespace harbor
