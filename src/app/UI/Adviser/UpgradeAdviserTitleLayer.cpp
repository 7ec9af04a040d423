/*
 * Shows what a title promotion changes and costs, then sends it. _adviserData must be set before
 * setupUI, which compares the current title row with the next, draws the costs and turns the
 * button off if anything is lacking. Along the way showCopies picks the advisers to be consumed
 * into _costArray, and the button press sends exactly those. The popup listens for the reply while
 * it is on stage and closes itself on success.
 */
#include "app/UI/Adviser/UpgradeAdviserTitleLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kShortOutline{255, 0, 0, 255};
constexpr int kShortOutlineWidth = 2;

// A missing row is a programming error here, so callers can use the reference without a check.
// Where a missing title is tolerated, the sheet manager is asked directly.
const AdviserTitleSheet& titleRow(int titleLevel) {
    const AdviserTitleSheet* row = AdviserSheetManager::getInstance()->getTitleSheet(titleLevel);
    HARBOR_ASSERT(row != nullptr, "UpgradeAdviserTitleLayer: no title row " + std::to_string(titleLevel));
    return *row;
}

const AdviserSheet& adviserRow(int adviserId) {
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviserId);
    HARBOR_ASSERT(row != nullptr, "UpgradeAdviserTitleLayer: no adviser row " + std::to_string(adviserId));
    return *row;
}

}  // namespace

void UpgradeAdviserTitleLayer::destroyInstance() {
    UpgradeAdviserTitleLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "UpgradeAdviserTitleLayer:destroyInstance() - no popup is open");
    // Only the live instance is given up; taking the node off its parent is left to destroy7.
    open->leaveInstance();
}

void UpgradeAdviserTitleLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "UpgradeAdviserTitleLayer:destroy7() - the popup is not open");
    // Done before the removal, while this popup is still the live instance that destroyInstance
    // asserts.
    destroyInstance();
    removeFromParent();
}

void UpgradeAdviserTitleLayer::onCreate() {
    baseLayer::onCreate();
    // The panel is placed by its top centre.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _closeButton = frame.closeButton;
    _cellPosNode = bindRequiredNode("_cellPosNode");
    _titleStringText1 = bindRequiredNode<host::Text>("_titleStringText1");
    _titleStringText2 = bindRequiredNode<host::Text>("_titleStringText2");
    _levelStringText1 = bindRequiredNode<host::Text>("_levelStringText1");
    _levelStringText2 = bindRequiredNode<host::Text>("_levelStringText2");
    _valueText = bindRequiredNode<host::Text>("_valueText");
    _valueStringText1 = bindRequiredNode<host::Text>("_valueStringText1");
    _valueStringText2 = bindRequiredNode<host::Text>("_valueStringText2");
    // Unlike the nodes around them, these are not bound as required, so showItemCost tests each
    // one for null before use.
    bindNodeArrayByName("_expSpr", _expSpr);
    bindNodeArrayByName("_expText1", _expText1);
    bindNodeArrayByName("_expText2", _expText2);
    _nameText4 = bindRequiredNode<host::Text>("_nameText4");
    _costSelfText1 = bindRequiredNode<host::Text>("_costSelfText1");
    _costSelfText2 = bindRequiredNode<host::Text>("_costSelfText2");
    _upgradeTitleButton = bindRequiredNode<host::Button>("_upgradeTitleButton");
    // A plain click listener plays no sound of its own, which is why onUpgradePressed does.
    _upgradeTitleButton->addClickEventListener([this](host::Widget*) { onUpgradePressed(); });
}

void UpgradeAdviserTitleLayer::onEnter() {
    baseLayer::onEnter();
    // Paired with the removal in onExit, so replies arrive only between entering and leaving.
    Net_Add_Observer(this, &UpgradeAdviserTitleLayer::onSocketReceived, K_SOCKET_UPGRADE_ADVISER_TITLE);
    doEnterAction();
}

void UpgradeAdviserTitleLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void UpgradeAdviserTitleLayer::onCleanup() {
    baseLayer::onCleanup();
    // Covers a popup that is cleaned up without going through destroy7.
    leaveInstance();
}

// Meant to run once for a popup: each call adds another card, and the button is only ever turned
// off here, never back on.
void UpgradeAdviserTitleLayer::setupUI() {
    HARBOR_ASSERT(_adviserData != nullptr, "UpgradeAdviserTitleLayer:setupUI() - no adviser");
    const MyAdviserData& adviser = *_adviserData;
    // Kept apart from the record because the reply handler looks the adviser up again by guid.
    _guid = adviser._guid;
    // An adviser at the highest title must not get this far: at title 4, a row for title 5 has to
    // exist.
    HARBOR_ASSERT(
        AdviserSheetManager::getInstance()->getTitleSheet(adviser._titleLevel + 1) != nullptr,
        "UpgradeAdviserTitleLayer:setupUI() - no title above " + std::to_string(adviser._titleLevel));
    const AdviserTitleSheet& current = titleRow(adviser._titleLevel);
    const AdviserTitleSheet& next = titleRow(adviser._titleLevel + 1);
    const AdviserSheet& row = adviserRow(adviser._adviserId);

    auto card = AdviserCell::create();
    // The card is only a picture here, so its own button is turned off.
    card->setCellBtnEnable(false);
    _cellPosNode->addChild(card);
    card->setAdviserCellGuid(_guid);
    card->refreshAdviserUI();

    _titleStringText1->setString(TLocalizedString(current._titleName));
    _titleStringText2->setString(TLocalizedString(next._titleName));
    AdviserSheetManager* sheets = AdviserSheetManager::getInstance();
    _levelStringText1->setString(std::to_string(sheets->getAdviserMaxLevelByTitle(adviser._titleLevel)));
    _levelStringText2->setString(std::to_string(sheets->getAdviserMaxLevelByTitle(adviser._titleLevel + 1)));

    const PropertySheet* ability = PropertySheetManager::getInstance()->getPropertySheetById(row._propertyId);
    HARBOR_ASSERT(ability != nullptr,
                  "UpgradeAdviserTitleLayer: no property row " + std::to_string(row._propertyId));
    _valueText->setString(TLocalizedString(ability->_name) + ":");
    // Both at the adviser's present level.
    _valueStringText1->setString(numberText(row._propertyValue + current._extraAddProperty * adviser._level));
    _valueStringText2->setString(numberText(row._propertyValue + next._extraAddProperty * adviser._level));

    bool lacking = false;
    // The price of leaving a title stands in that title's own row, so the items and the copies
    // both come from current, not next.
    const std::vector<ItemPair>& costs = current._upgradeCostItemTab;
    // The |= always evaluates its right side, so the second place is drawn even when the first is
    // already lacking. With a single cost, place 2 gets null and is hidden.
    for (int place = 1; place <= 2; ++place)
        lacking |=
            showItemCost(place, static_cast<size_t>(place) <= costs.size() ? &costs[place - 1] : nullptr);
    _nameText4->setString(TLocalizedString(row._name));
    lacking |= showCopies(adviser._titleLevel, current._costSelfCount);
    if (lacking) _upgradeTitleButton->setEnabled(false);
}

// No cost hides the place and counts as met; an unknown item hides it too but counts as lacking,
// which blocks the promotion. Otherwise the held count decides: 5 of 8 is short, 8 of 8 is enough.
bool UpgradeAdviserTitleLayer::showItemCost(int place, const ItemPair* cost) {
    host::Sprite* icon = nodeAt(_expSpr, place);
    host::Text* held = nodeAt(_expText1, place);
    host::Text* needed = nodeAt(_expText2, place);
    const ItemSheet* item =
        cost ? ItemConfigManager::getInstance()->getItemSheetByIdx(cost->_itemId) : nullptr;
    if (cost && !item)
        host::log("UpgradeAdviserTitleLayer: a title cost names item " + std::to_string(cost->_itemId) +
                  ", which the item table lacks; the promotion counts as lacking it");
    for (host::Node* node :
         {static_cast<host::Node*>(icon), static_cast<host::Node*>(held), static_cast<host::Node*>(needed)})
        if (node) node->setVisible(item != nullptr);
    if (!cost) return false;
    if (!item) return true;
    const double count = GameItemManager::getInstance()->getItemCount(cost->_itemId);
    if (icon) icon->setSpriteFrame(item->_icon);
    // Compared as numbers, before either count is formatted for display.
    const bool short_ = count < cost->_itemCount;
    if (held && needed) {
        held->setString(FormatCountText(count));
        showHeldAndNeeded(*held, *needed, "/ " + FormatCountText(cost->_itemCount), short_);
    }
    return short_;
}

// Copies must match in adviser and title, and the promoted adviser's own guid goes into both the
// count and the pick. The pick is made only when enough are held: with 3 held and 2 needed, two
// guids are asked for. When short, or when none are needed, _costArray is left as it was.
bool UpgradeAdviserTitleLayer::showCopies(int titleLevel, int needed) {
    const int adviserId = _adviserData->_adviserId;
    AdviserManager* advisers = AdviserManager::getInstance();
    const int held = advisers->getBreakAdviserCount(adviserId, titleLevel, _guid);
    _costSelfText1->setString(FormatCountText(held));
    const bool short_ = held < needed;
    // The copies needed in full, never shortened.
    showHeldAndNeeded(*_costSelfText1, *_costSelfText2, "/ " + std::to_string(needed), short_);
    if (!short_ && needed > 0)
        _costArray =
            advisers->getAdviserArray(adviserId, titleLevel, needed, _guid).value_or(std::vector<int>{});
    return short_;
}

void UpgradeAdviserTitleLayer::showHeldAndNeeded(host::Text& held, host::Text& needed,
                                                 const std::string& neededText, bool short_) {
    if (short_) held.enableOutline(kShortOutline, kShortOutlineWidth);
    needed.setString(neededText);
    // Right edge of the held text, whatever its anchor: at x 100, width 40, scale 1 and anchor 0.5
    // it is 120. Both strings must already be set, since the widths come from them.
    const double heldRight =
        held.getPositionX() + held.getContentSize().width * held.getScaleX() * (1 - held.getAnchorPoint().x);
    // The last term makes up for the need text's own anchor. From an edge of 120, a text 30 wide
    // goes to x 125 with anchor 0, or to 140 with anchor 0.5.
    needed.setPositionX(heldRight + kNeedGap +
                        needed.getContentSize().width * needed.getScaleX() * needed.getAnchorPoint().x);
}

void UpgradeAdviserTitleLayer::onUpgradePressed() {
    playButtonSound();
    // Sent once: the button stays off whatever the reply.
    _upgradeTitleButton->setEnabled(false);
    // The guids are widened one by one from int to the request's 64-bit type; an empty list is
    // sent when no copies are consumed.
    GameNetManager::getInstance()->requestUpgradeAdviserTitle(
        _guid, std::vector<int64_t>(_costArray.begin(), _costArray.end()));
}

// After the adviser state, the page and the detail; a refusal is the detail's to show.
void UpgradeAdviserTitleLayer::onSocketReceived(const MessageEvent& event) {
    // Replies to other actions and failed promotions leave the popup open.
    if (event.actionId != K_SOCKET_UPGRADE_ADVISER_TITLE || !event.msg().succeeded()) return;
    // The record is read afresh, so the toast names the title the adviser holds now. If the
    // adviser is no longer found, the toast is skipped and the popup still closes.
    if (const MyAdviserData* adviser = AdviserManager::getInstance()->getMyAdviserData(_guid)) {
        const AdviserTitleSheet* title =
            AdviserSheetManager::getInstance()->getTitleSheet(adviser->_titleLevel);
        if (title)
            host::UIManager::getInstance()->showToast(
                TLocalizedString(adviserRow(adviser->_adviserId)._name) + "成功升级到" +
                TLocalizedString(title->_titleName));
        else
            host::log("UpgradeAdviserTitleLayer: no title row " + std::to_string(adviser->_titleLevel));
    }
    destroy7();
}

}  // namespace harbor
