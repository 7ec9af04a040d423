/*
 * Shows the items an action granted and sends them off on a tap. Two layers work together: this
 * popup, and the grid layer that onCreate makes but only setDropItemTab presents, which is why the
 * popup has to be presented before it gets its list. collect ends the popup alone and leaves the
 * grid layer to play its own way out.
 */
#include "app/UI/Layers/CommonRewardLayer.h"

#include "app/Data/RewardManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/RewardActionLayer.h"
#include "host/UIManager.h"
#include "host/actions/FadeTo.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/Sequence.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void CommonRewardLayer::onModuleLoad() {
    ScreenRegistry::add("CommonRewardLayer", [] { return create(); });
}

std::shared_ptr<CommonRewardLayer> CommonRewardLayer::presentDropItemsOf(int actionId) {
    const std::vector<ItemPair>* list = RewardManager::getInstance()->getDropItemTab(actionId);
    auto popup = create();
    // Presenting comes before the list, because setDropItemTab presents the grid layer and that
    // one must land on top.
    host::UIManager::getInstance()->presentLayer(popup, true);
    popup->setDropItemTab(list);
    return popup;
}

void CommonRewardLayer::onCreate() {
    baseLayer::onCreate();
    const host::Node* root = getResourceNode();
    _ACT_CenterNode = host::bindNodeByName(root, "_ACT_CenterNode");
    _swallowBtn = host::bindNodeByName<host::Button>(root, "_swallowBtn");
    _actText = host::bindNodeByName<host::Text>(root, "_actText");
    setEnableTouch(true);
    _actionLayer = RewardActionLayer::create();

    if (_swallowBtn) _swallowBtn->addClickEventListener([this](host::Widget*) { collect(); });
    if (_actText) {
        // Starts at the opacity where each two-second cycle of 200 to 70 to 200 ends, so the blink
        // repeats without a jump.
        _actText->setOpacity(200);
        _actText->runAction(host::RepeatForever::create(
            host::Sequence::create(host::FadeTo::create(1.0, 70), host::FadeTo::create(1.0, 200))));
    }
}

void CommonRewardLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void CommonRewardLayer::setDropItemTab(const std::vector<ItemPair>& list) {
    auto* ui = host::UIManager::getInstance();
    ui->presentLayer(_actionLayer, true);
    _actionLayer->setName(kActionLayerName);
    _actionLayer->setDropItemTab(list);
}

void CommonRewardLayer::setDropItemTab(const std::vector<ItemPair>* list) {
    setDropItemTab(list ? *list : std::vector<ItemPair>{});
}

void CommonRewardLayer::collect() {
    playButtonSound();
    // Started before the dismissal, which may release this popup and its reference to the grid
    // layer.
    _actionLayer->showMoveAction();
    host::UIManager::getInstance()->dismissSpecifiedLayer(this);
}

}  // namespace harbor
