/*
 * Fills a full screen from the one number its opener sets, _newPeriod. onCreate() binds the nodes
 * and resets that number, so the opener has to set it between create() and setupUI(). setupUI()
 * then looks up two rows of the period table: the period reached gives the title, and the one
 * before it gives the drop shown as the reward. The merge graph is drawn last, and its height
 * decides how far the scroll view reaches.
 */
#include "app/UI/Period/UpgradePeriodOverLayer.h"

#include <algorithm>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "app/UI/Period/UpgradePeriodAchievementContainer.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace harbor {

void UpgradePeriodOverLayer::onModuleLoad() {
    ScreenRegistry::add("UpgradePeriodOverLayer", [] { return create(); });
}

void UpgradePeriodOverLayer::onCreate() {
    baseLayer::onCreate();
    // Setting 0 makes the check in setupUI() fail until the opener has named a period.
    _newPeriod = 0;
    _bgSprite = bindRequiredNode<host::Sprite>("_bgSprite");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _lightSprite = bindRequiredNode<host::Sprite>("_lightSprite");
    _achievementScrollView = bindRequiredNode<host::ScrollView>("_achievementScrollView");

    _bgSprite->setTexture(kBackground);
    _achievementScrollView->setScrollBarEnabled(false);
    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });
}

// Half the row's width is taken off the middle of the screen, then half a frame is added to reach
// a centre. Frames are 111.8 wide, so three of them stand at -111.8, 0 and +111.8 from the middle.
double UpgradePeriodOverLayer::rewardFrameX(int k, int n) {
    return getScreenWidth() / 2.0 - kRewardFrameWidth * n / 2 + kRewardFrameWidth * k + kRewardFrameWidth / 2;
}

void UpgradePeriodOverLayer::setupUI() {
    HARBOR_ASSERT(_newPeriod >= 1, "UpgradePeriodOverLayer:setupUI() - no period set");
    const PeriodConfigManager* periods = PeriodConfigManager::getInstance();
    const PeriodSheet* reached = periods->getPeriodSheetByIdx(_newPeriod);
    HARBOR_ASSERT(reached != nullptr, "UpgradePeriodOverLayer:setupUI() - no period " +
                                          std::to_string(_newPeriod) + " in the table");
    _titleText->setString(TLocalizedString(reached->_name));
    // Each turn is a full 360 degrees, so the repeat starts from the same angle and shows no jump.
    _lightSprite->runAction(host::RepeatForever::create(host::RotateBy::create(kLightTurnSeconds, 360)));

    // The reward is the one for leaving the period before.
    const PeriodSheet* left = periods->getPeriodSheetByIdx(_newPeriod - 1);
    // Reaching period 4 shows the reward of period 3. The row before must therefore exist and
    // carry a drop id above 0.
    HARBOR_ASSERT(
        left != nullptr && left->_periodReward > 0,
        "UpgradePeriodOverLayer:setupUI() - period " + std::to_string(_newPeriod - 1) + " has no reward");
    showReward(left->_periodReward);
    showGraph();
}

void UpgradePeriodOverLayer::showReward(int dropId) {
    const auto* drop = DropConfigManager::getInstance()->getDropSheetsMapByDropId(dropId);
    // An unknown drop is logged and leaves the reward row empty; setupUI() still goes on to draw
    // the graph.
    if (!drop) {
        host::log("UpgradePeriodOverLayer: no drop " + std::to_string(dropId) + " in the drop table");
        return;
    }
    // The frame count is needed before the first frame is placed, because the start of the centred
    // row depends on it.
    const int n = static_cast<int>(drop->size());
    int k = 0;
    for (const auto& [itemId, row] : *drop) {
        auto frame = RewardFrameCell::create();
        frame->_itemType = itemId;
        frame->setCount(numberText(row->_itemCount));
        frame->refreshRewardUI();
        frame->setFrameScale(kRewardScale);
        // The frame's art is centred on its root node.
        frame->setPosition(host::Vec2{rewardFrameX(k++, n), kRewardY} - frame->_rootNode->getPosition());
        addChild(frame);
    }
}

void UpgradePeriodOverLayer::showGraph() {
    auto graph = UpgradePeriodAchievementContainer::create();
    graph->setPosition(0, 0);
    _achievementScrollView->getInnerContainer()->addChild(graph);
    // Has to come before the content is sized, since it sets _containerHeight. A graph lower than
    // the visible area is given that area's height and stays at its bottom.
    graph->initSpecLayer(_newPeriod);
    _achievementScrollView->setInnerContainerSize(
        {static_cast<double>(K_UPGRADE_PERIOD_ACHIEVEMENT_SV_WIDTH),
         std::max(graph->_containerHeight, static_cast<double>(K_UPGRADE_PERIOD_ACHIEVEMENT_SV_HEIGHT))});
}

}  // namespace harbor
