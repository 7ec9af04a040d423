/*
 * Shows a fixed page with two buttons that each present a union popup over it. The page also
 * counts as the single open instance, and there are two ways to end that: destroy7 forgets and
 * removes it, while onCleanup forgets a page its holder removed.
 */
#include "app/UI/Layers/HomeLayer.h"

#include "app/AssertionFailure.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Union/GuildCreateLayer.h"
#include "app/UI/Union/JoinGuildLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"

namespace harbor {

void HomeLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<HomeLayer>("HomeLayer");
}

// Clears the open-instance record and leaves the node in the scene; destroy7 is the call that also
// removes it.
void HomeLayer::destroyInstance() {
    HomeLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "HomeLayer:destroyInstance() - no union lobby is open");
    open->leaveInstance();
}

void HomeLayer::destroy7() {
    // Checked before anything changes, since destroyInstance acts on the open page, whichever
    // object called it.
    HARBOR_ASSERT(getInstance() == this, "HomeLayer:destroy7() - this is not the open union lobby");
    destroyInstance();
    // Comes last because leaving the parent may release this page.
    removeFromParent();
}

void HomeLayer::onCreate() {
    baseLayer::onCreate();
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _girlSprite = bindRequiredNode<host::Sprite>("_girlSprite");
    _createHomeButton = bindRequiredNode<host::Button>("_createHomeButton");
    _joinHomeButton = bindRequiredNode<host::Button>("_joinHomeButton");
    _bgSprite2->setTexture("ui_bg_2_0.jpg");
    _girlSprite->setTexture("guwen_0_5.png");
    onButtonRelease(*_createHomeButton,
                    [] { host::UIManager::getInstance()->presentLayer(GuildCreateLayer::create(), true); });
    onButtonRelease(*_joinHomeButton,
                    [] { host::UIManager::getInstance()->presentLayer(JoinGuildLayer::create(), true); });
}

void HomeLayer::onCleanup() {
    baseLayer::onCleanup();
    // Removed by its holder rather than closed: a page that is gone is not open.
    leaveInstance();
}

}  // namespace harbor
