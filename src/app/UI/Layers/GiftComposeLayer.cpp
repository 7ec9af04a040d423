/*
 * Lets the player merge COMPOSE_NEED_COUNT pieces of one item into the item its equipment row
 * names. setEquipmentId has to follow creation, as it picks the item and triggers the first
 * refreshUI. That method works out from the bag how many merges are possible and fills the slots,
 * the picker and the cost line. compose only sends a request; the screen changes when the reply
 * arrives in onSocketReceived, which runs refreshUI again on the new bag.
 */
#include "app/UI/Layers/GiftComposeLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/GiftDetailLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Place 0 shows the result; places 1 to COMPOSE_NEED_COUNT show the pieces that go in.
constexpr int kTargetPlace = 0;
const host::Color4B kWhite{255, 255, 255, 255};
const host::Color4B kRed{255, 0, 0, 255};

const EquipmentSheet& equipmentRow(int itemId) {
    const EquipmentSheet* row = EquipmentSheetManager::getInstance()->getEquipmentSheet(itemId);
    HARBOR_ASSERT(row != nullptr, "GiftComposeLayer: no equipment row " + std::to_string(itemId));
    return *row;
}

}  // namespace

void GiftComposeLayer::onCreate() {
    baseLayer::onCreate();
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _closeButton = frame.closeButton;
    _costItemSpr = bindRequiredNode<host::Sprite>("_costItemSpr");
    _costText = bindRequiredNode<host::Text>("_costText");
    _composeBtn = bindRequiredNode<host::Button>("_composeBtn");
    _picker.bind(*this, [this] { refreshCostUI(); });
    // The slot cells hold nodes of their own names: ours are bound first.
    bindNodeArrayByName("_posNode", _posNode);
    for (int place = kTargetPlace; place <= COMPOSE_NEED_COUNT; ++place) {
        host::Node* holder = nodeAt(_posNode, place);
        HARBOR_ASSERT(holder != nullptr, "GiftComposeLayer: no place " + std::to_string(place));
        auto cell = CellEquipment::create();
        holder->addChild(cell);
        _cellTab[place] = cell;
    }
    onButtonRelease(*_composeBtn, [this] { compose(); });
}

void GiftComposeLayer::onEnter() {
    baseLayer::onEnter();
    // Paired with the removal in onExit, so replies reach this screen only while it is shown.
    Net_Add_Observer(this, &GiftComposeLayer::onSocketReceived, K_SOCKET_COMPOSE_EQUIPMENT);
    doEnterAction();
}

void GiftComposeLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void GiftComposeLayer::setEquipmentId(int id) {
    _equipmentId = id;
    // Remembers the detail screen open at this moment without keeping it alive, so that
    // closeWithDetail can take down that one and no other.
    if (GiftDetailLayer* opener = GiftDetailLayer::getInstance()) _detail = opener->shared_from_this();
    const int costItemId = equipmentRow(id)._composeCostItemId;
    const ItemSheet* cost = ItemConfigManager::getInstance()->getItemSheetByIdx(costItemId);
    HARBOR_ASSERT(cost != nullptr, "GiftComposeLayer: no item row " + std::to_string(costItemId));
    _costItemSpr->setSpriteFrame(cost->_icon);
    refreshUI();
}

void GiftComposeLayer::refreshUI() {
    const double owned = GameItemManager::getInstance()->getItemCount(_equipmentId);
    // Once the last piece is gone, neither this screen nor the detail has an item left to show.
    // This also holds for the first call from setEquipmentId, so an item the player does not own
    // closes the screen at once.
    if (owned <= 0) {
        closeWithDetail();
        return;
    }
    // Counts whole merges: if COMPOSE_NEED_COUNT were 3, 7 pieces would give 2, and 2 pieces would
    // give 0.
    const int maxCount = owned < COMPOSE_NEED_COUNT ? 0 : static_cast<int>(owned / COMPOSE_NEED_COUNT);
    for (int place = 1; place <= COMPOSE_NEED_COUNT; ++place) {
        CellEquipment& cell = *_cellTab[place];
        cell.setBaseItemId(_equipmentId);
        // When a merge is possible, each slot shows the number of merges. Otherwise the pieces are
        // laid out singly: with 2 owned and 3 needed, places 1 and 2 show one piece each and place
        // 3 gets item 0.
        if (maxCount > 0)
            cell.setItemData({_equipmentId, static_cast<double>(maxCount), 0});
        else if (place <= owned)
            cell.setItemData({_equipmentId, 1.0, 0});
        else
            cell.setItemData({0, 0.0, 0});
    }
    const EquipmentSheet& equipment = equipmentRow(_equipmentId);
    CellEquipment& target = *_cellTab[kTargetPlace];
    target.setBaseItemId(_equipmentId);
    target.setItemData({equipment._composeEquId, static_cast<double>(maxCount), 0});

    _price = equipment._composeCostItemCount;
    // The new limit goes in before the minimum is read, so the starting choice fits the current
    // bag and not the one before a merge.
    _picker.setMaxCount(maxCount);
    _picker.setChooseCount(_picker.minimumCount());
    // Called directly, so the line is right even if the picker does not report a count set from
    // code.
    refreshCostUI();
}

void GiftComposeLayer::refreshCostUI() {
    const int chosen = _picker.getChooseCount();
    // With nothing chosen, the line shows the price of a single merge, without the amount held.
    if (chosen <= 0) {
        _costText->setString(FormatCountText(_price));
        _costText->setTextColor(kWhite);
        return;
    }
    // At a price of 500 and 3 merges the total is 1500: holding 1200 turns the line red, holding
    // exactly 1500 keeps it white.
    const double total = _price * chosen;
    const double held =
        GameItemManager::getInstance()->getItemCount(equipmentRow(_equipmentId)._composeCostItemId);
    _costText->setString(FormatCountText(held) + "/" + FormatCountText(total));
    _costText->setTextColor(held >= total ? kWhite : kRed);
}

// The cost held is not checked: a red cost line is a hint, the server decides.
void GiftComposeLayer::compose() {
    // The choice is 0 when the pieces do not suffice for one merge, and then a toast replaces the
    // request.
    if (const int chosen = _picker.getChooseCount(); chosen > 0)
        GameNetManager::getInstance()->requestComposeEquipment(_equipmentId, chosen);
    else
        host::UIManager::getInstance()->showToast("材料不足");
}

void GiftComposeLayer::closeWithDetail() {
    host::UIManager* ui = host::UIManager::getInstance();
    // The lock holds the detail for the length of its dismissal and yields null if it has already
    // gone. This screen goes last, since its own dismissal may release it.
    if (std::shared_ptr<host::Node> detail = _detail.lock()) ui->dismissSpecifiedLayer(detail.get());
    ui->dismissSpecifiedLayer(this);
}

// The bag heard it first and holds the new list; this screen may close in refreshUI, and the
// reward popup then stands over the bag.
void GiftComposeLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId != K_SOCKET_COMPOSE_EQUIPMENT) return;
    if (!event.msg().succeeded()) {
        // A failed reply without a return code is shown as a plain Fail, and the slots and picker
        // stay as they were.
        G_ShowToastByReturnType(event.msg().ret().value_or(ServerReturn::Fail));
        return;
    }
    refreshUI();
    // A static call that uses no member, so it still works after refreshUI has dismissed this
    // screen. Keep member access out of the lines after refreshUI.
    CommonRewardLayer::presentDropItemsOf(K_SOCKET_COMPOSE_EQUIPMENT);
}

}  // namespace harbor
