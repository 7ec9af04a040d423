/*
 * Builds the requirement list inside a scroll view and sends the upgrade request when the build
 * button is released. The list works out while it is laid out whether everything is met, and
 * onCreate() reads that result once to decide whether to block the button. Both ways out of the
 * screen go through destroy7(), which gives up the instance and takes the panel out of its parent.
 */
#include "app/UI/Period/UpgradePeriodLayer.h"

#include <algorithm>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/GameNetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Period/UpgradePeriodSpecContainer.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kBlockedOutline{50, 50, 50, 255};
constexpr int kBlockedOutlineWidth = 3;

}  // namespace

void UpgradePeriodLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<UpgradePeriodLayer>("UpgradePeriodLayer");
}

void UpgradePeriodLayer::destroyInstance() {
    UpgradePeriodLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "UpgradePeriodLayer:destroyInstance() - no period upgrade screen is open");
    // Gives up the instance without removing the node from its parent; destroy7() does both.
    open->leaveInstance();
}

void UpgradePeriodLayer::onCreate() {
    baseLayer::onCreate();
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _buildButton = bindRequiredNode<host::Button>("_buildButton");
    _buildText = bindRequiredNode<host::Text>("_buildText");
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _specScrollView = bindRequiredNode<host::ScrollView>("_specScrollView");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");

    PopupFrame::addBackground(*_blueBgImg);
    _specScrollView->setScrollBarEnabled(false);

    auto list = UpgradePeriodSpecContainer::create();
    // Set before refreshExtendUI() below, which reaches the list through getInstance() and would
    // otherwise size the content for a height of 0. The pointer owns nothing: the list's
    // destructor clears it.
    UpgradePeriodSpecContainer::_instance = list.get();
    list->setPosition(0, 0);
    _specScrollView->getInnerContainer()->addChild(list);
    // Makes the titles and cells, which the list's refreshExtendUI() then places again by which
    // sections are open. The scroll content is sized last, from the height that second pass
    // leaves.
    list->initSpecLayer();
    list->refreshExtendUI();
    refreshExtendUI();

    if (!list->_isEnoughToUpgrade) {
        _buildButton->setEnabled(false);
        _buildText->enableOutline(kBlockedOutline, kBlockedOutlineWidth);
    }
    onButtonRelease(*_buildButton, [this] { onUpgradePressed(); });
    onButtonRelease(*_closeButton, [this] { destroy7(); });
}

void UpgradePeriodLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void UpgradePeriodLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "UpgradePeriodLayer:destroy7() - this screen is not the open one");
    leaveInstance();
    removeFromParent();
}

void UpgradePeriodLayer::refreshExtendUI() {
    const UpgradePeriodSpecContainer* list = UpgradePeriodSpecContainer::getInstance();
    // Without a list the height counts as 0, and the content falls back to the height of the
    // visible area, which is its minimum.
    const double listHeight = list ? list->_containerHeight : 0;
    _specScrollView->setInnerContainerSize(
        {static_cast<double>(K_UPGRADE_PERIOD_SPEC_SV_WIDTH),
         std::max(listHeight, static_cast<double>(K_UPGRADE_PERIOD_SPEC_SV_HEIGHT))});
}

// The reply comes to the player state and the main scene; the screen is gone by then.
void UpgradePeriodLayer::onUpgradePressed() {
    // The request goes out first because destroy7() may release this screen, so nothing here may
    // touch its members afterwards.
    GameNetManager::getInstance()->requestUpgradePeriod();
    destroy7();
}

}  // namespace harbor
