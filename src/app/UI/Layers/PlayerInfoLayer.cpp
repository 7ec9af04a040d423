/*
 * Registers the popup's creator under its name and, when the popup is created, binds the name box
 * and the rename button.
 */
#include "app/UI/Layers/PlayerInfoLayer.h"

#include "app/CommonDef.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"

namespace harbor {

void PlayerInfoLayer::onModuleLoad() {
    ScreenRegistry::add("PlayerInfoLayer", [] { return create(); });
}

void PlayerInfoLayer::onCreate() {
    ScenePanelPopup::onCreate();
    _isShown = true;
    const host::Node* root = getResourceNode();
    _nameEditBox = host::bindNodeByName<host::EditBox>(root, "_nameEditBox");
    _renameButton = host::bindNodeByName<host::Button>(root, "_renameButton");
    // The two nodes are bound independently: without the button no listener is added, and the
    // listener tests the name box itself at the time of the press.
    if (_renameButton) {
        _renameButton->addClickEventListener([this](host::Widget*) {
            playButtonSound();
            // The name is read, but the server has no rename request: nothing is sent.
            if (_nameEditBox) (void)_nameEditBox->getText();
        });
    }
}

}  // namespace harbor
