/*
 * Fills and runs the popup for a ground's first construction. The opener sets `_groundIdx`, adds
 * the screen and then calls setupUI(), which takes the building's level 1 row and passes it to the
 * fill methods. fillCosts() and fillConditions() report whether anything is short, which decides
 * the build button, and the number of condition cells decides the panel's size. Polling runs from
 * onEnter() to onExit().
 */
#include "app/UI/Building/BuildGroundLayer.h"

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/TechManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "app/UI/Layers/UpgradePeriodItemCell.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kMetWhite{255, 255, 255, 255};
constexpr host::Color4B kShortRed{255, 0, 0, 255};
constexpr host::Color4B kBlockedGrey{128, 128, 128, 255};
constexpr double kConditionSpacing = 120;

}  // namespace

void BuildGroundLayer::onModuleLoad() {
    ScreenRegistry::add("BuildGroundLayer", [] { return create(); });
}

void BuildGroundLayer::destroyInstance() {
    // getInstance() yields the interface, so the cast finds the screen behind it; null, with no
    // screen open, fails the assertion. Unlike destroy7(), this does not call removeFromParent().
    auto* open = dynamic_cast<BuildGroundLayer*>(getInstance());
    HARBOR_ASSERT(open != nullptr, "BuildGroundLayer:destroyInstance() - no build screen is open");
    open->leaveInstance();
}

void BuildGroundLayer::onCreate() {
    baseLayer::onCreate();
    // The opener writes the real ground index after creation and before setupUI().
    _groundIdx = 0;
    bindGroundScreenNodes();
    _produceItemsNode = bindRequiredNode("_produceItemsNode");
    _costItemPosNode = bindRequiredNode("_costItemPosNode");
    _conditionNode = bindRequiredNode("_conditionNode");
    _conditionPosNode = bindRequiredNode("_conditionPosNode");
}

void BuildGroundLayer::onEnter() {
    doEnterAction();
    startPoll();
}

void BuildGroundLayer::onExit() {
    stopPoll();
}

void BuildGroundLayer::destroy7() {
    leaveInstance();
    removeFromParent();
}

host::Vec2 BuildGroundLayer::calcCostCellPosition(int i) {
    // Integer division picks the row and the remainder the column: i = 5 gives column 1, row 1, so
    // {220, -70}.
    return {((i - 1) % 3) * 220.0, -((i - 1) / 3) * 70.0};
}

const BuildLevelSheet& BuildGroundLayer::speedUpRow(const BuildingData&) const {
    // The record is not needed: a first construction is timed by the level 1 row whatever the
    // record says.
    return levelRow(groundBuildingId(), 1);
}

void BuildGroundLayer::sendBuildRequest() {
    GameNetManager::getInstance()->requestBuildBuilding(_groundIdx);
}

void BuildGroundLayer::setupUI() {
    const int buildingId = groundBuildingId();
    const BuildBaseSheet* base = BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(buildingId);
    HARBOR_ASSERT(base != nullptr, "no building row of building " + std::to_string(buildingId));
    const BuildLevelSheet& row = levelRow(buildingId, 1);

    _buildingSprite->setTexture("building/" + base->_pic);
    _buildingSprite->setScale(0.8);
    _nameText->setString(TLocalizedString(base->_name));
    _levelText->setString("Lv.1");

    fillOutputs(row);
    showNeedTime(row._needTime);
    bool blocked = fillCosts(row);
    int conditions = 0;
    // The call stands left of || so that it runs even when the costs already block; otherwise the
    // condition cells and their count would be missing.
    blocked = fillConditions(row, conditions) || blocked;
    sizePanel(conditions > 0);

    // Filling only ever disables: a screen that finds nothing short keeps the button as laid out.
    if (blocked) {
        _buildButton->setEnabled(false);
        _buildText->setTextColor(kBlockedGrey);
    }
    _buildButton->setVisible(true);
    _advButton->setVisible(false);
    _diamondButton->setVisible(false);

    // A screen opened on a running construction shows its countdown from the first frame.
    update(0);
}

// The level-1 row's amounts as they stand: no worker, adviser or tech bonus applies before the
// building exists.
void BuildGroundLayer::fillOutputs(const BuildLevelSheet& row) {
    // Emptied first so that a second setupUI() does not stack cells on the old ones.
    _produceItemsNode->removeAllChildren();
    int line = 0;
    auto add = [&](int itemId, const std::string& text) {
        // Lines run downwards: y is 970, 890, 810 and so on.
        addItemCell(*_produceItemsNode, itemId, text, {420, 970 - line * 80.0});
        ++line;
    };
    // Upkeep is shown as a loss, so a count of 5 is passed to numberText() as -5. Entries with a
    // type of 0 or less are skipped.
    for (const auto& upkeep : row._continualCostMaterialArray)
        if (upkeep._type > 0) add(upkeep._type, numberText(-upkeep._count) + "/5s");
    if (row._oneOffProduceType > 0) add(row._oneOffProduceType, numberText(row._oneOffProduceCount));
    if (row._continualProduceType > 0)
        add(row._continualProduceType, numberText(row._continualProduceCount) + "/5s");
}

bool BuildGroundLayer::fillCosts(const BuildLevelSheet& row) {
    _costItemPosNode->removeAllChildren();
    int count = 0;
    return addLevelCostCells(*_costItemPosNode, row, count, &calcCostCellPosition);
}

std::shared_ptr<UpgradePeriodItemCell> BuildGroundLayer::addConditionCell(int cellType, int id, int index) {
    auto cell = UpgradePeriodItemCell::create();
    _conditionPosNode->addChild(cell);
    cell->setPosition(index * kConditionSpacing, 0);
    cell->_cellType = cellType;
    cell->_id = id;
    return cell;
}

// A met condition turns its title white on the lit background; a missing one turns it red.
bool BuildGroundLayer::fillConditions(const BuildLevelSheet& row, int& cellCount) {
    _conditionPosNode->removeAllChildren();
    bool blocked = false;
    auto mark = [&](UpgradePeriodItemCell& cell, bool met) {
        if (met) {
            cell._titleText->setTextColor(kMetWhite);
            cell._bgSprite1->setSpriteFrame("keji_di_2_1.png");
            cell._bgSprite2->setSpriteFrame("keji_di_2_0.png");
        } else {
            cell._titleText->setTextColor(kShortRed);
            blocked = true;
        }
    };
    if (row._needTech > 0) {
        // The post-increment hands over the cell's index and leaves the total for sizePanel():
        // cells stand at x 0, 120, 240.
        auto cell = addConditionCell(CellType::Tech, row._needTech, cellCount++);
        cell->setCellSacle(1.0);
        cell->setupUI();
        mark(*cell, TechManager::getInstance()->bStudyTechOver(row._needTech));
    }
    for (const auto& dependent : row._dependentBuildArray) {
        if (dependent._idx <= 0) continue;
        auto cell = addConditionCell(CellType::Building, dependent._idx, cellCount++);
        cell->setupUI();
        const int mine = BuildingManager::getInstance()->getMyBuildingMaxLevel(dependent._idx);
        // Set after setupUI() so that this text is the one shown. With level 3 required and 2
        // owned, the title turns red and the build is blocked.
        cell->_titleText->setString(requiredLevelText(dependent._level, mine));
        mark(*cell, mine >= dependent._level);
    }
    return blocked;
}

void BuildGroundLayer::sizePanel(bool withConditions) {
    _conditionNode->setVisible(withConditions);
    // The conditions row takes 190 points: the panel grows from 820 to 1010, and the time text and
    // buttons drop by the same 190, from 492 to 302 and from 400 to 210.
    _costTimeText->setPositionY(withConditions ? 302 : 492);
    const double buttonsY = withConditions ? 210 : 400;
    for (host::Node* button : {static_cast<host::Node*>(_buildButton), static_cast<host::Node*>(_advButton),
                               static_cast<host::Node*>(_diamondButton)})
        button->setPositionY(buttonsY);
    _bgImg->setContentSize({kPanelWidth, withConditions ? kTallPanelHeight : kShortPanelHeight});
}

}  // namespace harbor
