/*
 * Heads one foldable section of the period requirements. setupUI() picks the title by section
 * kind, and a press on the toggle flips _isExtend, turns the arrow and then has the list and the
 * screen lay themselves out again. The fold flag lives here; the other two are reached through
 * getInstance() and skipped when there is none.
 */
#include "app/UI/Period/UpgradePeriodTitleLayer.h"

#include "app/AssertionFailure.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Period/UpgradePeriodLayer.h"
#include "app/UI/Period/UpgradePeriodSpecContainer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void UpgradePeriodTitleLayer::onCreate() {
    baseLayer::onCreate();
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _ownText = bindRequiredNode<host::Text>("_ownText");
    _specText = bindRequiredNode<host::Text>("_specText");
    _arrowSprite = bindRequiredNode<host::Sprite>("_arrowSprite");
    _extendButton = bindRequiredNode<host::Button>("_extendButton");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // A drag that starts on the header still scrolls the list.
    _extendButton->setSwallowTouches(false);
    onButtonRelease(*_extendButton, [this] { onExtendPressed(); });
}

// Needs _type set first: its initial 0 matches no section and runs into the assertion.
void UpgradePeriodTitleLayer::setupUI() {
    // Shown again before the switch, so only the main quest case has to hide it.
    _extendButton->setVisible(true);
    switch (_type) {
        case kMainQuest:
            _titleText->setString("主线任务");
            // The arrow lies on the toggle and goes with it.
            _extendButton->setVisible(false);
            break;
        case kBuilding:
            _titleText->setString("建筑总览");
            break;
        case kTech:
            _titleText->setString("科技总览");
            break;
        default:
            HARBOR_ASSERT(false, "UpgradePeriodTitleLayer:setupUI() - unknown type " + std::to_string(_type));
    }
    refreshExtendUI();
}

void UpgradePeriodTitleLayer::refreshExtendUI() {
    _arrowSprite->setRotation(_isExtend ? kOpenRotation : kClosedRotation);
}

void UpgradePeriodTitleLayer::onExtendPressed() {
    _isExtend = !_isExtend;
    refreshExtendUI();
    // The flag has to be flipped before this call, since the list counts only the open sections.
    if (UpgradePeriodSpecContainer* list = UpgradePeriodSpecContainer::getInstance()) list->refreshExtendUI();
    if (UpgradePeriodLayer* screen = UpgradePeriodLayer::getInstance()) screen->refreshExtendUI();
}

}  // namespace harbor
