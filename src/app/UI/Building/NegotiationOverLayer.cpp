/*
 * Fills a layer with what one purchase step of a ground brings, read from the config tables and
 * not from a server reply. onCreate binds the nodes first; setupUI then needs _groundIdx and
 * _stepIdx to be set, since it asserts both before using them as table keys. It passes the step on
 * to showUnlockedBuilding and addRewards, which fill the building part and the reward row.
 */
#include "app/UI/Building/NegotiationOverLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/ConfigSheet/BuildBaseSheet.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Building/MergeGroundLayer.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "host/UIManager.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

// Starts at the row's left edge and steps to the middle of frame i. With two frames the centres
// are 375 - 172 + 86 = 289 and 461, which lie evenly around 375.
double NegotiationOverLayer::rewardX(int i, int count) {
    return 375 - kFrameWidth / 2 * count + kFrameWidth * i + kFrameWidth / 2;
}

void NegotiationOverLayer::onCreate() {
    baseLayer::onCreate();
    _bgSprite = bindRequiredNode<host::Sprite>("_bgSprite");
    _unlockBuildingText = bindRequiredNode<host::Text>("_unlockBuildingText");
    _unlockBuildingSprite = bindRequiredNode<host::Sprite>("_unlockBuildingSprite");
    _unlockBuildingTitle = bindRequiredNode<host::Text>("_unlockBuildingTitle");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _lightSprite = bindRequiredNode<host::Sprite>("_lightSprite");
    _bgSprite->setTexture("ui_bg_1_0.jpg");

    // The layer is dismissed before the map is asked to play, and a map that is not open is
    // skipped.
    _closeButton->addClickEventListener([](host::Widget*) {
        playButtonSound();
        host::UIManager::getInstance()->dismissLayer();
        if (MergeGroundLayer* map = MergeGroundLayer::getInstance()) map->playUnlockUI();
    });
}

void NegotiationOverLayer::setupUI() {
    HARBOR_ASSERT(_groundIdx > 0 && _stepIdx > 0,
                  "NegotiationOverLayer: the ground or the step is not positive");
    const GroundBuySheet* step =
        GroundConfigManager::getInstance()->getGroundBuySheetByGroundIdxAndStepIdx(_groundIdx, _stepIdx);
    HARBOR_ASSERT(step != nullptr, "NegotiationOverLayer: no purchase step " + std::to_string(_stepIdx) +
                                       " of ground " + std::to_string(_groundIdx));

    _lightSprite->runAction(host::RepeatForever::create(host::RotateBy::create(kLightTurnSeconds, 360)));
    const auto& steps = GroundConfigManager::getInstance()->_groundBuySheetMap.at(_groundIdx);
    // Steps count from 1, so the last one equals the number of rows: of three steps, step 3 shows
    // the building.
    showUnlockedBuilding(_stepIdx == static_cast<int>(steps.size()));
    HARBOR_ASSERT(step->_rewardDropId > 0, "NegotiationOverLayer: the reward drop id is not positive");
    addRewards(step->_rewardDropId);
}

void NegotiationOverLayer::showUnlockedBuilding(bool lastStep) {
    _unlockBuildingSprite->setVisible(lastStep);
    // The sprite is hidden, but the two texts stay visible, so they are blanked to keep the
    // layout's own wording off the screen.
    if (!lastStep) {
        _unlockBuildingText->setString("");
        _unlockBuildingTitle->setString("");
        return;
    }
    const BuildBaseSheet& building = MergeGroundLayer::groundBuilding(_groundIdx);
    _unlockBuildingSprite->setTexture("building/" + building._pic);
    _unlockBuildingSprite->setScale(1.0);
    _unlockBuildingText->setString(TLocalizedString(building._name));
}

void NegotiationOverLayer::addRewards(int dropId) {
    const SheetMap<DropSheet>* drop = DropConfigManager::getInstance()->getDropSheetsMapByDropId(dropId);
    // A drop id without rows leaves the layer without a reward row, while an id of 0 or less
    // already fails the assertion in setupUI.
    if (!drop) return;
    const int count = static_cast<int>(drop->size());
    int i = 0;
    for (const auto& [itemId, row] : *drop) {
        auto cell = RewardFrameCell::create();
        // Placed by its centre, as the row is laid out.
        cell->setAnchorPoint({0.5, 0.5});
        cell->setPosition(rewardX(i++, count), kRewardY);
        addChild(cell);
        // The item type and the count are set before refreshRewardUI, so that the refresh works
        // from this row's data.
        cell->_itemType = itemId;
        cell->setCount(numberText(row->_itemCount));
        cell->refreshRewardUI();
    }
}

}  // namespace harbor
