/*
 * Shows one adviser in full, either an owned one by guid or a catalogue one by table id, and sends
 * the player's orders for it to the server. After create(), setAdviserGuid or setAdviserId picks
 * the mode and fills the screen; _adviserData is set only for an owned adviser, and the methods
 * that serve both modes test it. Buttons mostly just send a request. The change appears when
 * onSocketReceived gets the reply, points _adviserData at the record again and refreshes the part
 * concerned. The arrows walk the list taken from the adviser page.
 */
#include "app/UI/Adviser/AdviserDetailLayer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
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
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/AdviserPhotoUI.h"
#include "app/UI/Adviser/UpgradeAdviserTitleLayer.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kWhite{255, 255, 255, 255};
constexpr host::Color4B kRed{255, 0, 0, 255};
constexpr host::Color4B kChosenTabOutline{74, 129, 0, 255};
constexpr host::Color4B kOtherTabOutline{0, 93, 125, 255};
constexpr int kTabOutlineWidth = 3;
// Where the one level-up cost stands.
constexpr double kCostIconX = 468;
constexpr double kCostTextX = 495;
constexpr double kPhotoScale = 0.8;

// A property id the table lacks is an error in the tables, so it stops here and callers may use
// the row unchecked.
const PropertySheet& propertyRow(int propertyId) {
    const PropertySheet* row = PropertySheetManager::getInstance()->getPropertySheetById(propertyId);
    HARBOR_ASSERT(row != nullptr, "AdviserDetailLayer: no property row " + std::to_string(propertyId));
    return *row;
}

// "+%d%%" of the whole part of a value per ten thousand.
std::string percentText(double value) {
    // The division by 100 turns parts per ten thousand into percent and the cast drops the rest:
    // 550 is 5.5 and gives "+5%".
    char text[32];
    std::snprintf(text, sizeof text, "+%d%%", static_cast<int>(value / 100));
    return text;
}

// Value type 0 is a plain number and other types are shares. Here a plain number stands without a
// sign, while skillValueText puts "+" before it; shares read the same in both.
std::string abilityText(const PropertySheet& property, double value) {
    return property._valueType == 0 ? numberText(value) : percentText(value);
}

std::string skillValueText(const PropertySheet& property, double value) {
    return property._valueType == 0 ? "+" + numberText(value) : percentText(value);
}

const AdviserSkillSheet& skillRow(int skillId, int level) {
    const AdviserSkillSheet* row = AdviserSheetManager::getInstance()->getSkillSheet(skillId, level);
    HARBOR_ASSERT(row != nullptr, "AdviserDetailLayer: no skill row " + std::to_string(skillId) +
                                      " at level " + std::to_string(level));
    return *row;
}

}  // namespace

// The order matters: the buttons, slots and tabs all work on nodes that bindNodes has to find
// first.
void AdviserDetailLayer::onCreate() {
    baseLayer::onCreate();
    bindNodes();
    wireButtons();
    createEquipmentSlots();
    chooseTab(kSkillTab);
    _equNoticeSpr->setVisible(false);
    // Last: the card's layout holds nodes of the names bound above.
    auto card = AdviserCell::create();
    // A tap on a live card opens the detail screen of its adviser, so a live card in here would
    // stack a second detail on this one.
    card->setCellBtnEnable(false);
    _cellPosNode->addChild(card);
    // The node tree keeps the card alive; _adviserCell is a plain pointer into it, used by both
    // setters and refreshInfo.
    _adviserCell = card.get();
}

void AdviserDetailLayer::bindNodes() {
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _rightNode = bindRequiredNode("_rightNode");
    _getNode = bindRequiredNode("_getNode");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _propertyText = bindRequiredNode<host::Text>("_propertyText");
    _abilityText = bindRequiredNode<host::Text>("_abilityText");
    // Numbered nodes are collected by their index. Where one is fetched through nodeAt, the result
    // is tested for null, so a layout may lack one of them.
    bindNodeArrayByName("_expSpr", _expSpr);
    bindNodeArrayByName("_expText", _expText);
    _upgradeBtn = bindRequiredNode<host::Button>("_upgradeBtn");
    _upgradeBtnText = bindRequiredNode<host::Text>("_upgradeBtnText");
    _workPlaceNode = bindRequiredNode("_workPlaceNode");
    _nowWorkValueText = bindRequiredNode<host::Text>("_nowWorkValueText");
    _propertyText2 = bindRequiredNode<host::Text>("_propertyText2");
    _abilityText2 = bindRequiredNode<host::Text>("_abilityText2");
    _getBtn = bindRequiredNode<host::Button>("_getBtn");
    _skillNode = bindRequiredNode("_skillNode");
    _skillIcon = bindRequiredNode<host::Sprite>("_skillIcon");
    _skillNameText = bindRequiredNode<host::Text>("_skillNameText");
    _skilLevelText = bindRequiredNode<host::Text>("_skilLevelText");
    _skillAbilityText = bindRequiredNode<host::Text>("_skillAbilityText");
    _skillAbilityValueText = bindRequiredNode<host::Text>("_skillAbilityValueText");
    _skillUpgradeNode = bindRequiredNode("_skillUpgradeNode");
    bindNodeArrayByName("_costItemSpr", _costItemSpr);
    bindNodeArrayByName("_costCountText", _costCountText);
    _needLevelText = bindRequiredNode<host::Text>("_needLevelText");
    _upgradeSkillBtn = bindRequiredNode<host::Button>("_upgradeSkillBtn");
    _equipNode = bindRequiredNode("_equipNode");
    bindNodeArrayByName("_equipPosNode", _equipPosNode);
    _equipAllBtn = bindRequiredNode<host::Button>("_equipAllBtn");
    _takeOffAllBtn = bindRequiredNode<host::Button>("_takeOffAllBtn");
    _equNoticeSpr = bindRequiredNode<host::Sprite>("_equNoticeSpr");
    bindNodeArrayByName("_menuBtn", _menuBtn);
    bindNodeArrayByName("_menuSpr", _menuSpr);
    bindNodeArrayByName("_menuText", _menuText);
    _leftBtn = bindRequiredNode<host::Button>("_leftBtn");
    _rightBtn = bindRequiredNode<host::Button>("_rightBtn");
    _photoButton = bindRequiredNode<host::Button>("_photoButton");
    _decomposeBtn = bindRequiredNode<host::Button>("_decomposeBtn");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _cellPosNode = bindRequiredNode("_cellPosNode");
    _bgSprite2 = bindRequiredNode("_bgSprite2");
    bindNodeArrayByName("_blueBgImg", _blueBgImg);
    for (const auto& [index, image] : _blueBgImg) PopupFrame::addBackground(*image);
}

void AdviserDetailLayer::wireButtons() {
    _upgradeBtn->addClickEventListener([this](host::Widget*) { onUpgradePressed(); });
    // The handlers here take the guid from the member when pressed, not when wired, so after a
    // step to a neighbour they act on the adviser then shown.
    _upgradeSkillBtn->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        // Never disabled: the server decides, and a red requirement only warns.
        GameNetManager::getInstance()->requestUpgradeAdviserSkill(_adviserGuid);
    });
    for (const auto& [tab, button] : _menuBtn) {
        // The index is copied into the handler: a structured binding cannot be captured by its
        // plain name before C++20, and a reference would dangle once the loop ends.
        button->addClickEventListener([this, tab = tab](host::Widget*) {
            playButtonSound();
            chooseTab(tab);
        });
    }
    _leftBtn->addClickEventListener([this](host::Widget*) { step(-1); });
    _rightBtn->addClickEventListener([this](host::Widget*) { step(1); });
    _photoButton->addClickEventListener([this](host::Widget*) { onPhotoPressed(); });
    _getBtn->addClickEventListener([](host::Widget*) { playButtonSound(); });
    // Never disabled, whatever is worn or held: the server decides.
    _equipAllBtn->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        GameNetManager::getInstance()->requestPutOnAllEquipment(_adviserGuid);
    });
    _takeOffAllBtn->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        GameNetManager::getInstance()->requestTakeOffAllEquipment(_adviserGuid);
    });
    _decomposeBtn->addClickEventListener([this](host::Widget*) { onDecomposePressed(); });
    _closeButton->setTouchEnabled(true);
    _closeButton->setSwallowTouches(false);
    _closeButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        // Must stay the last step, since leaving the parent can destroy this layer.
        destroy7();
    });
}

// A slot whose place is absent from the layout gets no cell and no entry in _equipObjTab.
// refreshEquipment runs over that map and so needs no check of its own.
void AdviserDetailLayer::createEquipmentSlots() {
    for (int slot = EquipmentType::Equipment_Car; slot <= EquipmentType::Equipment_House; ++slot) {
        host::Node* place = nodeAt(_equipPosNode, slot);
        if (!place) continue;
        auto cell = CellEquipment::create();
        place->addChild(cell);
        _equipObjTab[slot] = cell.get();
    }
}

// One method listens to all eight replies and tells them apart by action id; an action added here
// also needs its case in onSocketReceived.
void AdviserDetailLayer::onEnter() {
    baseLayer::onEnter();
    for (int action :
         {K_SOCKET_UPGRADE_ADVISER, K_SOCKET_UPGRADE_ADVISER_TITLE, K_SOCKET_UPGRADE_ADVISER_SKILL,
          K_SOCKET_PUT_ON_EQUIPMENT, K_SOCKET_TAKE_OFF_EQUIPMENT, K_SOCKET_TAKE_OFF_ALL_EQUIPMENT,
          K_SOCKET_PUT_ON_ALL_EQUIPMENT, K_SOCKET_DECOMPOSE_ADVISER})
        Net_Add_Observer(this, &AdviserDetailLayer::onSocketReceived, action);
    doEnterAction();
}

void AdviserDetailLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// Gives up the shared instance also when the layer goes without destroy7, for example together
// with its parent. After that getInstance() no longer leads callers to this layer.
void AdviserDetailLayer::onCleanup() {
    baseLayer::onCleanup();
    leaveInstance();
}

// The instance is given up before the removal, while this object surely still exists. No caller
// may touch a member after this returns.
void AdviserDetailLayer::destroy7() {
    leaveInstance();
    removeFromParent();
}

// Looks the row up by _adviserIdx, which both setters store before they use this. It works in
// either mode, unlike adviser().
const AdviserSheet& AdviserDetailLayer::sheet() const {
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(_adviserIdx);
    HARBOR_ASSERT(row != nullptr, "AdviserDetailLayer: no adviser row " + std::to_string(_adviserIdx));
    return *row;
}

// For code that runs only with an owned adviser. In catalogue mode _adviserData is null, so a
// method reached from there has to test the pointer itself, as refreshWorkPlace does.
const MyAdviserData& AdviserDetailLayer::adviser() const {
    HARBOR_ASSERT(_adviserData != nullptr, "AdviserDetailLayer: no owned adviser is shown");
    return *_adviserData;
}

// Also called by step to move to a neighbour, so it sets every visible part anew. The record is
// fetched first, then _adviserIdx is taken from it; the refreshes after that read both, through
// adviser() and sheet(), and would show the previous adviser or assert if they ran earlier.
void AdviserDetailLayer::setAdviserGuid(int guid) {
    _adviserGuid = guid;
    _adviserCell->setAdviserCellGuid(guid);
    _adviserCell->refreshAdviserUI();
    _rightNode->setVisible(true);
    _getNode->setVisible(false);
    if (host::Button* equipTab = nodeAt(_menuBtn, kEquipTab)) equipTab->setVisible(true);
    _decomposeBtn->setVisible(true);
    // The pointer may be null for a guid the player does not own; adviser() on the next line stops
    // on that.
    _adviserData = AdviserManager::getInstance()->getMyAdviserData(guid);
    _adviserIdx = adviser()._adviserId;
    refreshInfo();
    refreshSkill();
    refreshEquipment();
    refreshWorkPlace();
    // In this mode the page's list holds guids, so the guid is what gets looked up; setAdviserId
    // passes the table id in the same way.
    initCurrentChooseIndx(guid);
}

// Leaves _adviserData as it is, null for a catalogue opening, and that null is what step and
// refreshWorkPlace go by. The level, title, upgrade and equipment parts need an owned record, so
// they are hidden and not filled.
void AdviserDetailLayer::setAdviserId(int id) {
    _adviserIdx = id;
    _adviserCell->setAdviserCellSheetId(id);
    _adviserCell->refreshAdviserUI();
    _rightNode->setVisible(false);
    _getNode->setVisible(true);
    if (host::Button* equipTab = nodeAt(_menuBtn, kEquipTab)) equipTab->setVisible(false);
    _decomposeBtn->setVisible(false);

    const AdviserSheet& row = sheet();
    const PropertySheet& ability = propertyRow(row._propertyId);
    _propertyText2->setString(TLocalizedString(ability._name));
    _abilityText2->setString(abilityText(ability, row._propertyValue));
    _skillUpgradeNode->setVisible(false);
    // No skill level exists without a record, so the catalogue shows what the skill gives at level
    // 1.
    showSkillRow(skillRow(row._skillId, 1));
    refreshWorkPlace();
    initCurrentChooseIndx(id);
}

// Refreshes what a level-up or a promotion changes: level, title, the next cost and the card.
// Skill and equipment have refreshes of their own.
void AdviserDetailLayer::refreshInfo() {
    const AdviserSheet& row = sheet();
    const MyAdviserData& record = adviser();
    const PropertySheet& ability = propertyRow(row._propertyId);
    _propertyText->setString(TLocalizedString(ability._name) + ":");
    // The title's extra ability shows in the title promotion only.
    _abilityText->setString(abilityText(ability, row._propertyValue));
    _levelText->setString(std::to_string(record._level));
    const AdviserTitleSheet* title = AdviserSheetManager::getInstance()->getTitleSheet(record._titleLevel);
    HARBOR_ASSERT(title != nullptr, "AdviserDetailLayer: no title row " + std::to_string(record._titleLevel));
    _titleText->setString(TLocalizedString(title->_titleName));
    refreshUpgradeUI();
    _adviserCell->refreshAdviserUI();
}

void AdviserDetailLayer::refreshUpgradeUI() {
    const MyAdviserData& record = adviser();
    host::Sprite* icon1 = nodeAt(_expSpr, 1);
    host::Text* text1 = nodeAt(_expText, 1);
    showCostPlace(nodeAt(_expSpr, 2), nodeAt(_expText, 2), nullptr);
    // The row of a level holds what reaching it takes, so an adviser at level 10 reads row 11. No
    // such row means the top level: cost and button are hidden.
    const AdviserUpgradeSheet* next =
        AdviserSheetManager::getInstance()->getAdviserUpgradeSheet(record._level + 1);
    if (!next) {
        showCostPlace(icon1, text1, nullptr);
        _upgradeBtn->setVisible(false);
    } else {
        _upgradeBtn->setVisible(true);
        // When the next level needs a higher title than the adviser has, the same button becomes
        // the promotion. With title 1 held and title 2 needed the flag is true, no item cost is
        // shown, and onUpgradePressed opens the title popup and sends no level-up.
        _bUpgradeTitle = next->_needTitle > record._titleLevel;
        if (_bUpgradeTitle) {
            _upgradeBtnText->setString("升职称");
            showCostPlace(icon1, text1, nullptr);
        } else {
            _upgradeBtnText->setString("升级");
            const ItemPair cost{next->_needItemId, next->_needItemCount};
            showCostPlace(icon1, text1, &cost);
            if (icon1) icon1->setPositionX(kCostIconX);
            if (text1) text1->setPositionX(kCostTextX);
        }
    }
    // The adviser's level decides the colour of the skill requirement too, so a level-up has to
    // redraw it.
    refreshNeedLevel();
}

void AdviserDetailLayer::refreshNeedLevel() {
    const MyAdviserData& record = adviser();
    const AdviserSkillSheet& skill = skillRow(sheet()._skillId, record._skillLevel);
    // A skill row without costs cannot be upgraded further; refreshSkill hides the whole upgrade
    // part, so there is nothing to write.
    if (skill._upgradeCostItemTab.empty()) return;
    _needLevelText->setString(std::to_string(skill._upgradeNeedAdviserLevel) + "级");
    // Reaching the required level is enough: with 20 required, level 20 shows white and level 19
    // red.
    _needLevelText->setTextColor(record._level >= skill._upgradeNeedAdviserLevel ? kWhite : kRed);
}

// An item the tables lack (a cost row naming none) hides its place rather than stopping.
void AdviserDetailLayer::showCostPlace(host::Sprite* icon, host::Text* text, const ItemPair* cost) {
    // A null cost and an unknown item both end as a null item, which hides the place; only the
    // unknown item is logged. Icon and text are each optional.
    const ItemSheet* item =
        cost ? ItemConfigManager::getInstance()->getItemSheetByIdx(cost->_itemId) : nullptr;
    if (cost && !item)
        host::log("AdviserDetailLayer: a cost names item " + std::to_string(cost->_itemId) +
                  ", which the item table lacks; its place stays hidden");
    if (icon) icon->setVisible(item != nullptr);
    if (text) text->setVisible(item != nullptr);
    if (!item) return;
    if (icon) icon->setSpriteFrame(item->_icon);
    // Held first, then needed: with 5 held and 20 needed the text pairs the two counts as 5/20,
    // each shortened by FormatCountText.
    if (text)
        text->setString(FormatCountText(GameItemManager::getInstance()->getItemCount(cost->_itemId)) + "/" +
                        FormatCountText(cost->_itemCount));
}

void AdviserDetailLayer::refreshSkill() {
    const MyAdviserData& record = adviser();
    const AdviserSkillSheet& row = skillRow(sheet()._skillId, record._skillLevel);
    _skilLevelText->setString("Lv." + std::to_string(record._skillLevel));
    showSkillRow(row);
    const std::vector<ItemPair>& costs = row._upgradeCostItemTab;
    // Set in both directions, as a step from an adviser at the top skill level to another must
    // bring the upgrade part back.
    _skillUpgradeNode->setVisible(!costs.empty());
    if (costs.empty()) return;
    // Places count from 1 and costs from 0. With one cost, place 1 takes costs[0] and place 2 gets
    // null and is hidden, which also clears what the previous adviser left there.
    for (int i = 1; i <= 2; ++i)
        showCostPlace(nodeAt(_costItemSpr, i), nodeAt(_costCountText, i),
                      static_cast<size_t>(i) <= costs.size() ? &costs[i - 1] : nullptr);
    refreshNeedLevel();
}

// Used by both modes, so it takes the row as an argument and reads nothing of an owned record.
void AdviserDetailLayer::showSkillRow(const AdviserSkillSheet& row) {
    _skillIcon->setSpriteFrame(row._skillIcon);
    _skillNameText->setString(TLocalizedString(row._skillName));
    const PropertySheet& raised = propertyRow(row._propertyId);
    _skillAbilityText->setString(TLocalizedString(raised._name));
    _skillAbilityValueText->setString(skillValueText(raised, row._propertyValue));
}

void AdviserDetailLayer::refreshWorkPlace() {
    // Tests the pointer instead of calling adviser(), because setAdviserId comes here without a
    // record.
    if (!_adviserData) {
        _workPlaceNode->setVisible(false);
        return;
    }
    const int groundIdx = _adviserData->_mangerBuildingIdx;
    // 0 or less means the adviser is not stationed.
    if (groundIdx <= 0) {
        _nowWorkValueText->setString("无");
        _workPlaceNode->setVisible(false);
        return;
    }
    const BuildingData* ground = BuildingManager::getInstance()->getBuildingData2(groundIdx);
    // The server can name a ground this client has no record of; that is logged and shown as no
    // work place, and the screen goes on.
    if (!ground) {
        host::log("AdviserDetailLayer: adviser " + std::to_string(_adviserData->_guid) + " works on ground " +
                  std::to_string(groundIdx) + ", which has no building record");
        _workPlaceNode->setVisible(false);
        return;
    }
    _nowWorkValueText->setString(ground->getNameString());
    _workPlaceNode->setVisible(true);
}

// Also after a promotion shortened the list: the position follows the adviser, and stays inside.
void AdviserDetailLayer::initCurrentChooseIndx(int id) {
    // Without the page the list is empty. The position then becomes 1, and as 1 is neither above 1
    // nor below 0, both arrows are hidden.
    AdviserLayer* page = AdviserLayer::getInstance();
    _allIdTab = page ? page->getCurrentData() : std::vector<int>{};
    auto found = std::find(_allIdTab.begin(), _allIdTab.end(), id);
    // Positions count from 1: in the list 7, 9, 12 the id 9 gets position 2.
    if (found != _allIdTab.end()) _currentIndx = static_cast<int>(found - _allIdTab.begin()) + 1;
    // An id no longer in the list keeps the old position, cut to the new length: position 3 in a
    // list now 2 long becomes 2. The inner max keeps the upper bound at 1 for an empty list, since
    // clamp needs its bounds in order.
    _currentIndx = std::clamp(_currentIndx, 1, std::max(1, static_cast<int>(_allIdTab.size())));
    refreshChangeBtn();
}

void AdviserDetailLayer::refreshChangeBtn() {
    _leftBtn->setVisible(_currentIndx > 1);
    _rightBtn->setVisible(_currentIndx < static_cast<int>(_allIdTab.size()));
}

void AdviserDetailLayer::step(int delta) {
    playButtonSound();
    const int next = _currentIndx + delta;
    // A press at either end changes nothing, so the index below stays inside the list.
    if (next < 1 || next > static_cast<int>(_allIdTab.size())) return;
    _currentIndx = next;
    refreshChangeBtn();
    // Copied out of the list on purpose: the setter called next ends in initCurrentChooseIndx,
    // which replaces _allIdTab.
    const int id = _allIdTab[static_cast<size_t>(next - 1)];
    // The list holds guids or table ids according to how the screen was opened, and the mode does
    // not change while stepping, so the matching setter gets the number.
    if (_adviserData)
        setAdviserGuid(id);
    else
        setAdviserId(id);
}

void AdviserDetailLayer::chooseTab(int tab) {
    _skillNode->setVisible(tab == kSkillTab);
    _equipNode->setVisible(tab == kEquipTab);
    // Both tabs are redrawn at each choice, so the one left behind loses its chosen look without
    // the old choice being remembered.
    for (int i : {kSkillTab, kEquipTab}) {
        const bool chosen = i == tab;
        if (host::Sprite* sprite = nodeAt(_menuSpr, i))
            sprite->setSpriteFrame(chosen ? "ui_yeqian_0_0.png" : "ui_yeqian_0_1.png");
        if (host::Text* label = nodeAt(_menuText, i)) {
            label->setTextColor(kWhite);
            label->enableOutline(chosen ? kChosenTabOutline : kOtherTabOutline, kTabOutlineWidth);
        }
    }
}

void AdviserDetailLayer::onUpgradePressed() {
    playButtonSound();
    // Set by refreshUpgradeUI together with the button's label, so the press does what the label
    // says.
    if (!_bUpgradeTitle) {
        GameNetManager::getInstance()->requestUpgradeAdviser(_adviserGuid);
        return;
    }
    AdviserLayer* page = AdviserLayer::getInstance();
    if (!page) return;
    auto popup = UpgradeAdviserTitleLayer::create();
    popup->setPosition(0, 0);
    page->addChild(popup);
    // The popup works on the record shown here, and setupUI fills it from that, so the record has
    // to be handed over first.
    popup->_adviserData = _adviserData;
    popup->setupUI();
}

void AdviserDetailLayer::onPhotoPressed() {
    playButtonSound();
    std::shared_ptr<baseLayer> layer = ScreenRegistry::create("AdviserPhotoLayer");
    if (!layer) return;
    host::UIManager::getInstance()->presentLayer(layer, true);
    // The registry hands back a plain layer, so the photo interface is found by a cast at run
    // time. If it or its sprite is missing, the presented layer stays open without the adviser's
    // picture and the log says so.
    auto* photo = dynamic_cast<AdviserPhotoUI*>(layer.get());
    if (!photo || !photo->_photoSprite) {
        host::log("AdviserDetailLayer: AdviserPhotoLayer has no photo sprite");
        return;
    }
    photo->_photoSprite->setTexture(sheet()._pic);
    photo->_photoSprite->setScale(kPhotoScale);
}

void AdviserDetailLayer::refreshEquipment() {
    const MyAdviserData& record = adviser();
    for (const auto& [slot, cell] : _equipObjTab) {
        auto worn = record._euqipmentMap.find(slot);
        // A slot absent from the record's map counts as empty and is passed as item 0. The guid
        // and slot go along to tell the cell whose piece it holds and where.
        cell->setItemData({worn == record._euqipmentMap.end() ? 0 : worn->second, 0, _adviserGuid, slot});
    }
    refreshEquipmentNotice();
}

void AdviserDetailLayer::refreshEquipmentNotice() {
    _equNoticeSpr->setVisible(AdviserManager::getInstance()->checkHaveBetterEquipment(_adviserGuid));
}

void AdviserDetailLayer::onDecomposePressed() {
    playButtonSound();
    // A stationed adviser cannot be dismissed; this is told here before the dialog opens, and no
    // request is sent.
    if (adviser()._mangerBuildingIdx > 0) {
        host::UIManager::getInstance()->showToast("入驻建筑，不可辞退");
        return;
    }
    auto dialog = ResureLayer::create();
    host::UIManager::getInstance()->presentLayer(dialog, true);
    // The dialog covers this screen until it closes; a confirm after this screen went does nothing.
    if (dialog->_sureBtn)
        dialog->_sureBtn->addTouchEventListener([](host::Widget* sender, host::Widget::TouchEventType type) {
            if (AdviserDetailLayer* shown = getInstance()) shown->onSureBtnCallBack(sender, type);
        });
    dialog->setTitleAndContent("辞退确认", "辞退顾问会获得以下奖励");
    // Only a preview from the tables. What the player really receives is shown from the server's
    // reply, after the screen has closed.
    dialog->setRewardTab(decomposePreview());
}

std::vector<ItemPair> AdviserDetailLayer::decomposePreview() const {
    const int star = sheet()._star;
    const DeComposeSheet* row = AdviserSheetManager::getInstance()->getDecomposeSheet(star);
    HARBOR_ASSERT(row != nullptr, "AdviserDetailLayer: no decompose row for rarity " + std::to_string(star));
    // A copy, because the worn pieces are appended to it and the table row must stay as it was
    // read.
    std::vector<ItemPair> preview = row->_rewardTab;
    const std::map<int, int>& worn = adviser()._euqipmentMap;
    for (int slot = EquipmentType::Equipment_Car; slot <= EquipmentType::Equipment_House; ++slot) {
        auto piece = worn.find(slot);
        // Each worn piece comes back as one item: a row with 2 rewards and an adviser wearing 2
        // pieces gives 4 entries. A slot that holds 0 counts as empty.
        if (piece != worn.end() && piece->second > 0) preview.push_back({piece->second, 1});
    }
    return preview;
}

void AdviserDetailLayer::onSureBtnCallBack(host::Widget*, host::Widget::TouchEventType eventType) {
    // The listener hears each phase of a touch; without this test the request would go out on the
    // press as well as on the release.
    if (eventType != host::Widget::TouchEventType::Ended) return;
    playButtonSound();
    GameNetManager::getInstance()->requestDecomposeAdviser({_adviserGuid});
    // Closes the confirm dialog only. This screen stays until the server's reply arrives, so a
    // refused dismissal leaves it in place.
    host::UIManager::getInstance()->dismissLayer();
}

// Returns true when the reply names an owned adviser, whose record is then in _adviserData. After
// false that pointer may be null, so the caller must refresh only on true; adviser() would assert
// otherwise.
bool AdviserDetailLayer::takeNamedAdviser(const MessageEvent& event) {
    const std::optional<int> guid = event.msg()["UNIID"].toInt();
    // A reply whose UNIID is absent or no number gives no guid and is handled like one naming an
    // adviser the player does not own.
    const MyAdviserData* named = guid ? AdviserManager::getInstance()->getMyAdviserData(*guid) : nullptr;
    if (!named) {
        host::log("AdviserDetailLayer: reply " + std::to_string(event.actionId) +
                  " names no adviser the player owns; the screen keeps what it shows");
        // The shown record is looked up again: the reply may have changed the owned advisers.
        _adviserData = AdviserManager::getInstance()->getMyAdviserData(_adviserGuid);
        return false;
    }
    _adviserData = named;
    return true;
}

void AdviserDetailLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // Failures are dealt with first for every action: the toast tells the reason and the screen
    // keeps what it shows. A reply without a return code counts as a plain failure.
    if (!message.succeeded()) {
        G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
        return;
    }
    // A catalogue opening sends none of these; a stray success leaves it as it is.
    if (!_adviserData) return;
    switch (event.actionId) {
        case K_SOCKET_UPGRADE_ADVISER:
            if (takeNamedAdviser(event)) refreshInfo();
            break;
        case K_SOCKET_UPGRADE_ADVISER_TITLE:
            if (takeNamedAdviser(event)) refreshInfo();
            // The promotion consumed copies: the page's list is shorter now.
            initCurrentChooseIndx(_adviserGuid);
            break;
        case K_SOCKET_UPGRADE_ADVISER_SKILL:
            if (takeNamedAdviser(event)) refreshSkill();
            break;
        case K_SOCKET_PUT_ON_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_ALL_EQUIPMENT:
        case K_SOCKET_PUT_ON_ALL_EQUIPMENT:
            if (takeNamedAdviser(event)) refreshEquipment();
            break;
        case K_SOCKET_DECOMPOSE_ADVISER:
            // This layer may be gone after destroy7, so the reward screen is opened by a static
            // call with a constant that needs no member. The order also has the detail leave
            // before the rewards appear.
            destroy7();
            CommonRewardLayer::presentDropItemsOf(K_SOCKET_DECOMPOSE_ADVISER);
            break;
        default:
            break;
    }
}

}  // namespace harbor
