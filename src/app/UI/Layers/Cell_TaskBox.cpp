/*
 * Shows one progress box and claims its reward. setQuestSheet stores the row, draws the first
 * reward's icon and the target, then calls refreshProgress, which compares the player's progress
 * with that target. The button sends the stored row's quest and step; the box itself changes only
 * when refreshProgress next runs.
 */
#include "app/UI/Layers/Cell_TaskBox.h"

#include <utility>

#include "app/Data/QuestManager.h"
#include "app/GameNetManager.h"
#include "app/NumberText.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_TaskBox::onCreate() {
    baseLayer::onCreate();
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _countText = bindRequiredNode<host::Text>("_countText");
    _lightSpr = bindRequiredNode<host::Sprite>("_lightSpr");
    _boxBtn = bindRequiredNode<host::Button>("_boxBtn");
    _gotSpr = bindRequiredNode<host::Sprite>("_gotSpr");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);

    auto cell = ItemCell::create();
    // A plain pointer for later use; the cell lives on as a child of _itemPosNode.
    _rewardItem = cell.get();
    _itemPosNode->addChild(cell);
    // One full turn every 2 seconds from creation on; refreshProgress only shows or hides it.
    _lightSpr->runAction(host::RepeatForever::create(host::RotateBy::create(kLightTurnSeconds, 360)));
    onButtonRelease(*_boxBtn, [this] {
        if (_taskSheet)
            GameNetManager::getInstance()->requestGetQuestReward(_taskSheet->_questId, _taskSheet->_stepIdx);
    });
}

void Cell_TaskBox::setQuestSheet(SheetPtr<DailyQuestSheet> row) {
    _taskSheet = std::move(row);
    // With an empty row the old drawing stays, and the button's own check keeps it from claiming.
    if (!_taskSheet) return;
    // A box row without a reward shows no picture.
    _boxId = _taskSheet->_rewardItemTab.empty() ? 0 : _taskSheet->_rewardItemTab.front()._itemId;
    _rewardItem->setVisible(_boxId > 0);
    if (_boxId > 0) {
        _rewardItem->setItemIdAndCount(_boxId, 0);
        _rewardItem->justShowIcon(false);
    }
    _countText->setString(numberText(_taskSheet->_conditionValue));
    refreshProgress();
}

void Cell_TaskBox::refreshProgress() {
    if (!_taskSheet) return;
    const QuestManager* quests = QuestManager::getInstance();
    // With a target of 60, progress 40 hides all three nodes; 60 shows the light and button until
    // the claim is recorded, then the claimed mark alone.
    const bool reached =
        quests->getMyQuestProgress(_taskSheet->_conditionType) >= _taskSheet->_conditionValue;
    const bool claimed = quests->bHaveGotTaskReward(_taskSheet->_questId, _taskSheet->_stepIdx);
    _gotSpr->setVisible(reached && claimed);
    _lightSpr->setVisible(reached && !claimed);
    _boxBtn->setVisible(reached && !claimed);
}

}  // namespace harbor
