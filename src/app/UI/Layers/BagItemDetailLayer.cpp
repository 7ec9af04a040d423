/*
 * Shows one bag item in a popup and sells it unit by unit. setupUI fills the texts from the item,
 * equipment and property tables for _itemId, so that id has to be set first. A sale goes out from
 * onSellPressed and comes back through onSocketReceived, which either fills the popup again or
 * closes it. _instance points at the detail created last, and both ways out, destroy7 and the
 * destructor, clear it only if it still means this one.
 */
#include "app/UI/Layers/BagItemDetailLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {
// A title at x 100 that is 60 wide puts the value at 168.
constexpr double kUsageGap = 8;
}

// Only forgets the pointer; taking the popup off the screen is left to destroy7.
void BagItemDetailLayer::destroyInstance() {
    _instance = nullptr;
}

void BagItemDetailLayer::destroy7() {
    // A newer detail may have taken over _instance, and closing this one must not clear that.
    if (_instance == this) destroyInstance();
    // Stays last: leaving the parent may release the final reference, after which no member may be
    // touched.
    removeFromParent();
}

// Covers a popup that goes away with its parent without destroy7, so that _instance does not
// dangle.
BagItemDetailLayer::~BagItemDetailLayer() {
    if (_instance == this) destroyInstance();
}

void BagItemDetailLayer::onCreate() {
    baseLayer::onCreate();
    _instance = this;
    // The frame takes every touch, so nothing of the bag beneath reacts while the detail is open.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    // _ACT_CenterNode is not copied from the frame above, yet it is checked along with the nodes
    // that are.
    HARBOR_ASSERT(_touchNode && _bgImg && _blueBgImg && _closeButton && _ACT_CenterNode,
                  "BagItemDetailLayer: the layout lacks a node of the popup frame");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _sellButton = bindRequiredNode<host::Button>("_sellButton");
    _itemSprite = bindRequiredNode<host::Sprite>("_itemSprite");
    _countValueText = bindRequiredNode<host::Text>("_countValueText");
    _descText = bindRequiredNode<host::Text>("_descText");
    _usageTitleText = bindRequiredNode<host::Text>("_usageTitleText");
    _usageValueText = bindRequiredNode<host::Text>("_usageValueText");
    _priceText = bindRequiredNode<host::Text>("_priceText");
    onButtonRelease(*_sellButton, [this] { onSellPressed(); });
}

void BagItemDetailLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &BagItemDetailLayer::onSocketReceived, K_SOCKET_SELL_ITEM);
    doEnterAction();
}

void BagItemDetailLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// Also runs after each successful sale, so everything it sets must bear being set twice.
void BagItemDetailLayer::setupUI() {
    const ItemSheet* sheet = ItemConfigManager::getInstance()->getItemSheetByIdx(_itemId);
    HARBOR_ASSERT(sheet != nullptr,
                  "BagItemDetailLayer: no item " + std::to_string(_itemId) + " in the item table");
    _itemSprite->setSpriteFrame(sheet->_icon);
    _countValueText->setString(numberText(GameItemManager::getInstance()->getItemCount(_itemId)));
    _descText->setString(TLocalizedString(sheet->_desc));
    // An item that cannot be sold hides the button, and its price text is not written.
    _sellButton->setVisible(sheet->canBeSold());
    if (sheet->canBeSold()) _priceText->setString(numberText(sheet->_sellItemCount));
    showUsage();
}

// The property an equipment raises, as its bare value whatever the property's unit.
void BagItemDetailLayer::showUsage() {
    // Equipment is looked up under the item's own id. Finding none is normal, as for any item that
    // is not equipment, and hides both usage texts.
    const EquipmentSheet* equipment = EquipmentSheetManager::getInstance()->getEquipmentSheet(_itemId);
    _usageTitleText->setVisible(equipment != nullptr);
    _usageValueText->setVisible(equipment != nullptr);
    if (!equipment) return;
    const PropertySheet* property =
        PropertySheetManager::getInstance()->getPropertySheetById(equipment->_propertyId);
    // Unlike a missing equipment row, a missing property means the tables disagree, so it is
    // asserted with both ids.
    HARBOR_ASSERT(property != nullptr, "BagItemDetailLayer: equipment " + std::to_string(_itemId) +
                                           " raises property " + std::to_string(equipment->_propertyId) +
                                           ", which the property table lacks");
    _usageTitleText->setString(TLocalizedString(property->_name) + ":");
    _usageValueText->setString(numberText(equipment->_propertyValue));
    // The value follows the name, whatever its length.
    _usageValueText->setPositionX(_usageTitleText->getPositionX() + _usageTitleText->getContentSize().width +
                                  kUsageGap);
}

// One unit a tap, no confirmation; the button waits for the reply.
void BagItemDetailLayer::onSellPressed() {
    // Switched off before the request, so a quick second tap cannot ask to sell another unit
    // before the count is known again.
    _sellButton->setEnabled(false);
    GameNetManager::getInstance()->requestSellItem(_itemId, 1);
}

// The bag has rebuilt its lists already. A refused sale leaves the button off until the detail
// is opened again.
void BagItemDetailLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId != K_SOCKET_SELL_ITEM || !event.msg().succeeded()) return;
    // Selling one of 3 leaves 2, so the button comes back and the texts are filled anew. Selling
    // the last leaves 0, and the popup closes because there is nothing left to show.
    if (GameItemManager::getInstance()->getItemCount(_itemId) > 0) {
        _sellButton->setEnabled(true);
        setupUI();
    } else {
        destroy7();
    }
}

}  // namespace harbor
