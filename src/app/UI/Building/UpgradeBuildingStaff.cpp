// The upgrade screen's workers section, adviser slots and panel height.
#include <cstdio>
#include <string>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/UI/Adviser/PopChooseAdviserLayer.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr int kSlotCount = 4;
constexpr double kSlotSpacing = 120;
constexpr double kSlotScale = 0.7;
constexpr double kPanelWidth = 726;
// The heights of the two staff sections, handed to fitPanel through setupUI when a building has no
// use for one.
constexpr double kWorkersHeight = 210;
constexpr double kAdvisersHeight = 240;
constexpr double kAdvisersAloneX = 210;

// Takes hundredths of a percent, and the cast cuts off the fraction: 1250 is 12.5 percent and
// shows as "+12%".
std::string percentText(double perTenThousand) {
    char text[32];
    std::snprintf(text, sizeof text, "+%d%%", static_cast<int>(perTenThousand / 100));
    return text;
}

// The skill value the adviser adds to `industry`, per ten thousand; 0 for another industry or a
// guid the player does not own (the output formula logs that one).
double skillValueFor(int guid, int industry) {
    // The chain runs from the owned adviser to the config row, then to the skill at the adviser's
    // current level. A break at any link counts as 0, so the caller can add the result up without
    // checks.
    const MyAdviserData* adviser = AdviserManager::getInstance()->getMyAdviserData(guid);
    if (!adviser) return 0;
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviser->_adviserId);
    if (!row) return 0;
    const AdviserSkillSheet* skill =
        AdviserSheetManager::getInstance()->getSkillSheet(row->_skillId, adviser->_skillLevel);
    // The skill's property id is compared directly with the industry, so the two share one
    // numbering.
    return skill && skill->_propertyId == industry ? skill->_propertyValue : 0;
}

}  // namespace

void UpgradeBuildingLayer::bindStaffNodes() {
    _employeeNode = bindRequiredNode("_employeeNode");
    _employBtn = bindRequiredNode<host::Button>("_employBtn");
    _employBtnText = bindRequiredNode<host::Text>("_employBtnText");
    _employBtnText->setString("雇佣员工");
    _chooseCountText = bindRequiredNode<host::Text>("_chooseCountText");
    _availableCountText = bindRequiredNode<host::Text>("_availableCountText");
    _employeeOutPutNode = bindRequiredNode("_employeeOutPutNode");
    _adviserNode = bindRequiredNode("_adviserNode");
    _addPosNode = bindRequiredNode("_addPosNode");
    _propertyText = bindRequiredNode<host::Text>("_propertyText");
    _addPropertyText = bindRequiredNode<host::Text>("_addPropertyText");
    // Both measures are taken once, before any filling changes them. fitPanel and fillWorkers
    // reckon from these values, so repeated fillings do not shrink the panel or move the advisers
    // further each time. _bgImg must be bound by then, which is why onCreate calls
    // bindGroundScreenNodes first.
    _sumBgHeight = _bgImg->getContentSize().height;
    _adviserLaidOutY = _adviserNode->getPositionY();
}

// Bound first: the slot cells' layouts hold names of their own.
void UpgradeBuildingLayer::createStaffCells() {
    auto output = ResourceSimpleCell::create();
    _employeeOutPutNode->addChild(output);
    // The raw pointer relies on the parent node to keep the cell alive once the local owner goes
    // out of scope, as do the slot pointers below. Removing these children would leave the
    // pointers dangling.
    _employeeOutPut = output.get();
    for (int i = 1; i <= kSlotCount; ++i) {
        auto slot = CellEquipment::create();
        // Slots 1 to 4 stand at x 0, 120, 240 and 360.
        slot->setPosition(kSlotSpacing * (i - 1), 0);
        slot->setAllScele(kSlotScale);
        slot->_infoBtn->addTouchEventListener([this](host::Widget*, host::Widget::TouchEventType type) {
            // A touch reports several phases, and reacting to its end alone opens the chooser once
            // per tap.
            if (type == host::Widget::TouchEventType::Ended) presentChooser();
        });
        _addPosNode->addChild(slot);
        _allAddBtnTab.push_back(slot.get());
    }
    onButtonRelease(*_employBtn, [this] { onEmployPressed(); });
}

// Follows the order in which fillOutputs and fillHouse add their lines, so a new kind of line
// there needs a matching case here. A building with upkeep of two items and no product gives the
// second item, and one with no line gives INVALID.
int UpgradeBuildingLayer::lastOutputItemId(const BuildBaseSheet& base, const BuildLevelSheet& current) {
    if (base._buildingIndustryType == IndustryType::HOUSE) return ItemType::POPULATION;
    if (current._continualProduceType > 0) return current._continualProduceType;
    int last = ItemType::INVALID;
    for (const auto& upkeep : current._continualCostMaterialArray)
        if (upkeep._type > 0) last = upkeep._type;
    return last;
}

// Shows the workers of the current level, or hides the section and returns its height. The adviser
// node is then placed from its laid-out y and not its present one, so a second filling lands on
// the same spot.
double UpgradeBuildingLayer::fillWorkers(const BuildLevelSheet& current, int outputItemId) {
    const int capacity = current._employeeCapacity;
    if (capacity <= 0) {
        _employeeNode->setVisible(false);
        // Up into the band the workers leave, which stays inside the shortened panel.
        _adviserNode->setPosition(kAdvisersAloneX, _adviserLaidOutY + kWorkersHeight);
        return kWorkersHeight;
    }
    const int workers = record()._employeeCount;
    _employeeNode->setVisible(true);
    _chooseCountText->setString(std::to_string(workers) + "/" + std::to_string(capacity));
    // The record's count replaces whatever earlier presses had added, so the next hire starts from
    // what the server last reported.
    _chooseCount = workers;
    _maxCount = capacity;
    _myAvailableEmployeeNum = GameItemManager::getInstance()->getItemCount(current._employeeItemId);
    _availableCountText->setString(numberText(*_myAvailableEmployeeNum));
    // A level without any output line leaves the cell without an icon.
    _employeeOutPut->_itemType = outputItemId;
    _employeeOutPut->setValue1(std::to_string(workers) + "/5s");
    _employeeOutPut->refreshResourceUI();
    return 0;
}

double UpgradeBuildingLayer::fillAdviserSlots(const BuildBaseSheet& base) {
    const int places = base._adviserCapacity;
    if (places <= 0) {
        _adviserNode->setVisible(false);
        return kAdvisersHeight;
    }
    _adviserNode->setVisible(true);
    // The four slots exist from the start and are just shown or hidden: with two places, slots 1
    // and 2 are visible. A capacity above four still shows four.
    for (int i = 1; i <= kSlotCount; ++i) _allAddBtnTab[i - 1]->setVisible(i <= places);
    refreshAdviser();
    return 0;
}

void UpgradeBuildingLayer::refreshAdviser() {
    const BuildingData& building = record();
    const int industry = building.getBuildingBaseSheet()._buildingIndustryType;
    // The industry number doubles as the id of the property whose name heads the bonus line.
    const PropertySheet* property = PropertySheetManager::getInstance()->getPropertySheetById(industry);
    double sum = 0;
    for (int i = 1; i <= kSlotCount; ++i) {
        // Slots beyond the adviser list get guid 0, which stands for an empty place: with two
        // advisers, slots 3 and 4 receive 0. Hidden slots are written as well, so none keeps an
        // adviser from before.
        const bool held = static_cast<size_t>(i) <= building._adviserGuidTab.size();
        const int guid = held ? static_cast<int>(building._adviserGuidTab[i - 1]) : 0;
        _allAddBtnTab[i - 1]->setAdviserData(_groundIdx, guid);
        // Summed in hundredths of a percent and rounded once at the end: 1050 and 550 make 1600,
        // shown as "+16%", while cutting each off first would give 15.
        if (guid > 0) sum += skillValueFor(guid, industry);
    }
    const bool shown = !building._adviserGuidTab.empty() && property != nullptr;
    _propertyText->setVisible(shown);
    _addPropertyText->setVisible(shown);
    // Leaves before property is used, since it may be null here.
    if (!shown) return;
    _propertyText->setString(TLocalizedString(property->_name));
    _addPropertyText->setString(percentText(sum));
}

// Shortens the panel by the lost height and moves its centre down by half of it. A loss of 210
// gives an offset of 105, so the node sits 105 below the middle of the screen. With no loss, size
// and position are left alone.
void UpgradeBuildingLayer::fitPanel(double lost) {
    if (lost <= 0) return;
    const double height = _sumBgHeight - lost;
    _bgImg->setContentSize({kPanelWidth, height});
    _offsetY = lost / 2;
    // Centred again; the outside-tap rectangle follows the panel's parent down.
    _ACT_CenterNode->setPositionY(ScreenSize.height / 2 - _offsetY);
}

// Asks for a new total, not for one more worker: with 3 employed the request says 4. The count
// rises before the reply, so a second quick press asks for 5. A successful reply resets it through
// setupUI, and a refused one does so in onEmployReply.
void UpgradeBuildingLayer::onEmployPressed() {
    if (_chooseCount >= _maxCount) {
        host::UIManager::getInstance()->showToast("员工已满");
        return;
    }
    ++_chooseCount;
    GameNetManager::getInstance()->requestEmployWorker(_groundIdx, _chooseCount);
}

void UpgradeBuildingLayer::presentChooser() {
    playButtonSound();
    auto chooser = PopChooseAdviserLayer::create();
    // The record is looked up at the moment of the tap, so the chooser does not get one that has
    // been replaced since the last filling.
    chooser->setBuildingData(record());
    host::UIManager::getInstance()->presentLayer(chooser, true);
}

void UpgradeBuildingLayer::onEmployReply(const ServerMessage& message) {
    if (message.succeeded()) {
        // The whole screen is refilled, not just the worker section, because the new count also
        // changes the output line and its next-level change.
        setupUI();
        return;
    }
    G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
    // The record kept its count; the next press asks for one more than that again.
    _chooseCount = record()._employeeCount;
}

}  // namespace harbor
