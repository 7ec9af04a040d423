/*
 * Registers the portrait under a name, so that whoever opens it needs only that string and the
 * shared base. Creation binds the nodes and ties the mask button to destroy7, which both dismisses
 * the layer and gives up its place as the live instance.
 */
#include "app/UI/Adviser/AdviserPhotoLayer.h"

#include "app/AssertionFailure.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"

namespace harbor {

void AdviserPhotoLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<AdviserPhotoLayer>("AdviserPhotoLayer");
}

// Gives up only the live instance; unlike destroy7, it leaves the screen stack as it is.
void AdviserPhotoLayer::destroyInstance() {
    AdviserPhotoLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "AdviserPhotoLayer:destroyInstance() - no portrait is open");
    open->leaveInstance();
}

void AdviserPhotoLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "AdviserPhotoLayer:destroy7() - this is not the open portrait");
    host::UIManager::getInstance()->dismissSpecifiedLayer(this);
    leaveInstance();
}

void AdviserPhotoLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(true);
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _photoSprite = bindRequiredNode<host::Sprite>("_photoSprite");
    _maskButton = bindRequiredNode<host::Button>("_maskButton");
    onButtonRelease(*_maskButton, [this] { destroy7(); });
}

void AdviserPhotoLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

}  // namespace harbor
