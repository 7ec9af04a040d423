/*
 * Shows how many advisers the held fragments can make and sends the chosen number to the server.
 * setItemId reads the item, its compose row and the held count, and from them sets the limit of
 * the count picker; the compose button reads the picker and sends a request. The answer comes back
 * through the observer registered while the layer is on stage: a success closes the layer, a
 * failure only shows a toast.
 */
#include "app/UI/Adviser/AdviserComposeLayer.h"

#include <cmath>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/ConfigSheet/AdviserComposeSheet.h"
#include "app/ConfigSheet/ItemSheet.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void AdviserComposeLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(true);
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _idText = bindRequiredNode<host::Text>("_idText");
    _myCountText = bindRequiredNode<host::Text>("_myCountText");
    _composeBtn = bindRequiredNode<host::Button>("_composeBtn");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    // Nothing on the screen follows from the count but the count itself.
    _picker.bind(*this, nullptr);
    // The button sends only counts above 0, so a press before setItemId has filled the screen
    // sends nothing.
    _picker.setChooseCount(0);
    onButtonRelease(*_composeBtn, [this] {
        // Not disabled while a compose is on its way: each press sends.
        if (const int count = _picker.getChooseCount(); count > 0)
            GameNetManager::getInstance()->requestComposeAdviser(_itemId, count);
    });
    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });
}

void AdviserComposeLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &AdviserComposeLayer::onSocketReceived, K_SOCKET_COMPOSE_ADVISER);
}

// Undoes the registration of onEnter, so no reply is delivered to a layer that has left the stage.
void AdviserComposeLayer::onExit() {
    Net_Remove_Observer(this);
    baseLayer::onExit();
}

// Both rows are asserted before anything is written, so an item without them never leaves the
// screen half filled.
void AdviserComposeLayer::setItemId(int itemId) {
    _itemId = itemId;
    const ItemSheet* item = ItemConfigManager::getInstance()->getItemSheetByIdx(itemId);
    HARBOR_ASSERT(item != nullptr, "AdviserComposeLayer: no item " + std::to_string(itemId));
    const AdviserComposeSheet* compose = AdviserSheetManager::getInstance()->getComposeSheet(itemId);
    HARBOR_ASSERT(compose != nullptr,
                  "AdviserComposeLayer: item " + std::to_string(itemId) + " has no compose row");
    const double held = GameItemManager::getInstance()->getItemCount(itemId);
    _myCountText->setString(numberText(held));
    _nameText->setString(TLocalizedString(item->_name));
    _idText->setString("id = " + std::to_string(itemId));
    int maxCount = 0;
    // With 25 fragments held and 10 needed, 2.5 is floored to 2. A need of 0 or less would give a
    // division by zero or a negative limit, so it is logged and the limit stays 0.
    if (compose->_needCount > 0)
        maxCount = static_cast<int>(std::floor(held / compose->_needCount));
    else
        host::log("AdviserComposeLayer: item " + std::to_string(itemId) +
                  " needs no fragments, nothing to compose");
    _picker.setMaxCount(maxCount);
    _picker.setChooseCount(_picker.minimumCount());
}

void AdviserComposeLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId != K_SOCKET_COMPOSE_ADVISER) return;
    const ServerMessage& message = event.msg();
    // A reply without a return code is treated as a plain failure.
    if (!message.succeeded()) {
        // The screen stays as it was, its count included.
        G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
        return;
    }
    host::UIManager::getInstance()->showToast("合成成功");
    host::UIManager::getInstance()->dismissLayer();
}

}  // namespace harbor
