/*
 * Fills one popup from three tables (item, equipment and property) and passes its buttons on to
 * other screens or to the server. onCreate binds the nodes, so it must have run before setItemData
 * writes to them. setItemData also stores the item id and adviser guid that the button handlers
 * read later, and the guid decides which of two button groups shows. The table rows are required:
 * a lookup that finds none fails an assert naming the id.
 */
#include "app/UI/Layers/GiftDetailLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/GiftComposeLayer.h"
#include "app/UI/Layers/GiftSellLayer.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Distance between the left ends of neighbouring stars: quality 3 puts them at x 0, 60 and 120.
constexpr double kStarSpacing = 60;
constexpr const char* kStarFrame = "xing_0_0.png";

// Returns a reference so that callers need no null test; the assert message carries the id, which
// is what is needed to find the gap in the table.
const ItemSheet& itemRow(int itemId) {
    const ItemSheet* row = ItemConfigManager::getInstance()->getItemSheetByIdx(itemId);
    HARBOR_ASSERT(row != nullptr, "GiftDetailLayer: no item row " + std::to_string(itemId));
    return *row;
}

const EquipmentSheet& equipmentRow(int itemId) {
    const EquipmentSheet* row = EquipmentSheetManager::getInstance()->getEquipmentSheet(itemId);
    HARBOR_ASSERT(row != nullptr, "GiftDetailLayer: no equipment row " + std::to_string(itemId));
    return *row;
}

const PropertySheet& propertyRow(int propertyId) {
    const PropertySheet* row = PropertySheetManager::getInstance()->getPropertySheetById(propertyId);
    HARBOR_ASSERT(row != nullptr, "GiftDetailLayer: no property row " + std::to_string(propertyId));
    return *row;
}

}  // namespace

// Registers the factory by name, so an opener can work through GiftDetailUI without including this
// class.
void GiftDetailLayer::onModuleLoad() {
    ScreenRegistry::add("GiftDetailLayer", [] { return create(); });
}

void GiftDetailLayer::onCreate() {
    baseLayer::onCreate();
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _closeButton = frame.closeButton;
    _blueBgImg = frame.blueBgImg;
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _countText = bindRequiredNode<host::Text>("_countText");
    _starPosNode = bindRequiredNode("_starPosNode");
    _propertyText = bindRequiredNode<host::Text>("_propertyText");
    _propertyValueText = bindRequiredNode<host::Text>("_propertyValueText");
    _sellNode = bindRequiredNode("_sellNode");
    _myNode = bindRequiredNode("_myNode");
    _composeBtn = bindRequiredNode<host::Button>("_composeBtn");
    _sellBtn = bindRequiredNode<host::Button>("_sellBtn");
    _changeBtn = bindRequiredNode<host::Button>("_changeBtn");
    _takeOffBtn = bindRequiredNode<host::Button>("_takeOffBtn");

    // The close button lets touches through, so nodes beneath it still receive them.
    _closeButton->setSwallowTouches(false);
    onButtonRelease(*_composeBtn, [this] { openCompose(); });
    onButtonRelease(*_sellBtn, [this] { openSell(); });
    onButtonRelease(*_changeBtn, [this] { changeEquipment(); });
    onButtonRelease(*_takeOffBtn, [this] { takeOff(); });
}

void GiftDetailLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

// Gives up the live-instance place on exit, so a detail that has left the screen is no longer the
// open one.
void GiftDetailLayer::onExit() {
    baseLayer::onExit();
    leaveInstance();
}

// Call it once for each popup: showStars adds to the row without clearing it, so a second call
// would stack new stars on the old ones.
void GiftDetailLayer::setItemData(int itemId, int adviserGuid) {
    _itemId = itemId;
    _adviserGuid = adviserGuid;
    // A guid above 0 means the piece sits in an adviser's slot: change and take off show, and the
    // count is hidden. With guid 0 the sell group and the bag count show instead.
    const bool worn = adviserGuid > 0;
    _sellNode->setVisible(!worn);
    _myNode->setVisible(worn);
    _countText->setVisible(!worn);
    if (!worn)
        _countText->setString("x" + FormatCountText(GameItemManager::getInstance()->getItemCount(itemId)));

    const ItemSheet& item = itemRow(itemId);
    const EquipmentSheet& equipment = equipmentRow(itemId);
    _nameText->setString(TLocalizedString(item._name));
    G_SetTextColorByQuality(*_nameText, item._quality, 3);
    _iconSpr->setSpriteFrame(equipment._pic);

    // The bonus takes two lookups: the equipment row gives the property id and the raw value, and
    // the property row gives the name and turns the value into text.
    const PropertySheet& property = propertyRow(equipment._propertyId);
    _propertyText->setString(TLocalizedString(property._name));
    _propertyValueText->setString(property.getValueText(equipment._propertyValue));

    showStars(item._quality);
    // Both halves of the price must be set. The sell screen looks up the row of _sellItemId under
    // an assert, so a piece without a currency must not reach it.
    _sellBtn->setVisible(item._sellItemId > 0 && item._sellItemCount > 0);
    _composeBtn->setVisible(equipment.isComposable());
}

// Hides what setItemData has just shown. In the other order, setItemData would turn one button
// group back on.
void GiftDetailLayer::setJustShowInfo() {
    _sellNode->setVisible(false);
    _myNode->setVisible(false);
    _countText->setVisible(false);
}

// Filled once: the row is neither cleared nor centred.
void GiftDetailLayer::showStars(int quality) {
    // A quality of 0 or below adds no star.
    for (int i = 0; i < quality; ++i) {
        auto star = host::Sprite::createWithSpriteFrameName(kStarFrame);
        star->setPosition(kStarSpacing * i, 0);
        _starPosNode->addChild(star);
    }
}

// Both stay above this popup, which stays open beneath them.
void GiftDetailLayer::openCompose() {
    // The compose screen is presented first and given its piece second, while this detail is still
    // open for it to find.
    auto compose = GiftComposeLayer::create();
    host::UIManager::getInstance()->presentLayer(compose, true);
    compose->setEquipmentId(_itemId);
}

void GiftDetailLayer::openSell() {
    auto sell = GiftSellLayer::create();
    host::UIManager::getInstance()->presentLayer(sell, true);
    sell->setItemId(_itemId);
}

// The picker replaces the detail, for the slot this piece takes.
void GiftDetailLayer::changeEquipment() {
    // The picker is filled before the dismissal because its data comes from this layer's members,
    // and closing the layer may release it. The dismissal comes before the presentation because
    // dismissLayer closes the top screen, which would otherwise be the picker.
    auto picker = PopChooseEquipmentLayer::create();
    picker->setEquipmentData(equipmentRow(_itemId)._type, _adviserGuid);
    host::UIManager::getInstance()->dismissLayer();
    host::UIManager::getInstance()->presentLayer(picker);
}

// Closes at once; the adviser screens follow the reply.
void GiftDetailLayer::takeOff() {
    // The request goes out first, while the members it reads are certain to exist.
    GameNetManager::getInstance()->requestTakeOffEquipment(_adviserGuid, _itemId);
    host::UIManager::getInstance()->dismissLayer();
}

}  // namespace harbor
