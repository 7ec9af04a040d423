#include "app/UI/Layers/PlayerInfoLayer.h"

#include "app/CommonDef.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"

namespace harbor {

PlayerInfoLayer::~PlayerInfoLayer() {
    if (_instance == this) _instance = nullptr;
}

void PlayerInfoLayer::onModuleLoad() {
    ScreenRegistry::add("PlayerInfoLayer", [] { return create(); });
}

void PlayerInfoLayer::onCreate() {
    baseLayer::onCreate();
    _instance = this;
    _isShown = true;
    PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
    const host::Node* root = getResourceNode();
    _sureButton = host::bindNodeByName<host::Button>(root, "_sureButton");
    _nameEditBox = host::bindNodeByName<host::EditBox>(root, "_nameEditBox");
    _renameButton = host::bindNodeByName<host::Button>(root, "_renameButton");
    if (_sureButton) {
        _sureButton->addClickEventListener([this](host::Widget*) {
            playButtonSound();
            destroy7();
        });
    }
    if (_renameButton) {
        _renameButton->addClickEventListener([this](host::Widget*) {
            playButtonSound();
            // The name is read, but the server has no rename request: nothing is sent.
            if (_nameEditBox) (void)_nameEditBox->getText();
        });
    }
}

void PlayerInfoLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &PlayerInfoLayer::onSocketReceived, K_SOCKET_EVENT_REWARD);
    doEnterAction();
}

void PlayerInfoLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void PlayerInfoLayer::destroy7() {
    if (_instance == this) _instance = nullptr;
    removeFromParent();
}

// A street-event reward popup takes the screen: this one steps aside.
void PlayerInfoLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId == K_SOCKET_EVENT_REWARD && event.msg().succeeded()) destroy7();
}

}  // namespace harbor
