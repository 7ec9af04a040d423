/*
 * Builds the list of what leaving the current period takes, and decides on the way whether all of
 * it is met. initSpecLayer() makes the cells and a title for techs, buildings and the main quest;
 * addTitle() compares each pair of numbers and clears _isEnoughToUpgrade when one falls short.
 * layOut() stacks the sections from the bottom up, each title above its own cells, and can be run
 * again through refreshExtendUI() when a section opens or closes. The screen around it reads
 * _containerHeight to size its scroll content.
 */
#include "app/UI/Period/UpgradePeriodSpecContainer.h"

#include <algorithm>
#include <cmath>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/NumberText.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/UI/Layers/UpgradePeriodItemCell.h"
#include "app/UI/Period/UpgradePeriodTitleLayer.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kShortRed{255, 105, 105, 255};
constexpr host::Color4B kMetWhite{255, 255, 255, 255};
// Where a closed section's cells wait, out of view.
const host::Vec2 kParked{9999, 9999};

// The frames of an entry that is met, and of a building on its way up.
void showMet(UpgradePeriodItemCell& cell) {
    cell._bgSprite1->setSpriteFrame("keji_di_2_1.png");
    cell._bgSprite2->setSpriteFrame("keji_di_2_0.png");
}
void showInProgress(UpgradePeriodItemCell& cell) {
    cell._bgSprite1->setSpriteFrame("keji_di_1_1.png");
    cell._bgSprite2->setSpriteFrame("keji_di_1_0.png");
}

// A partly filled row counts as a whole one: kCellsPerRow + 1 entries take two rows, and no
// entries take no height.
double sectionHeight(int entries) {
    return std::ceil(static_cast<double>(entries) / UpgradePeriodSpecContainer::kCellsPerRow) *
           UpgradePeriodSpecContainer::kCellHeight;
}

}  // namespace

UpgradePeriodSpecContainer::~UpgradePeriodSpecContainer() {
    // Clears the pointer only while it still names this list, so a newer list that has taken it
    // over stays registered.
    if (_instance == this) _instance = nullptr;
}

void UpgradePeriodSpecContainer::onCreate() {
    baseLayer::onCreate();
    _rootNode = bindRequiredNode("_rootNode");
    _techExtendNode = bindRequiredNode("_techExtendNode");
    _buildingExtendNode = bindRequiredNode("_buildingExtendNode");
    // The holders' places in the layout are kept as offsets from the base of their sections. They
    // have to be read here, before layOut() moves the holders.
    _techHolderOffset = _techExtendNode->getPosition();
    _buildingHolderOffset = _buildingExtendNode->getPosition();
    setEnableTouch(false);
}

// Entries count from 1 and fill each row from the left. Entry 1 is at the left of the bottom row,
// and entry kCellsPerRow + 1 starts the row above it.
host::Vec2 UpgradePeriodSpecContainer::cellPosition(int i) {
    return {kRowLeft + ((i - 1) % kCellsPerRow) * kCellWidth, ((i - 1) / kCellsPerRow) * kCellHeight};
}

double UpgradePeriodSpecContainer::initSpecLayer() {
    // Starts as met and is only ever lowered below, so one shortfall anywhere is enough to block
    // the upgrade, whatever the later sections give.
    _isEnoughToUpgrade = true;
    const int period = UserData::getInstance()->getPeriod();
    const PeriodSheet* sheet = PeriodConfigManager::getInstance()->getPeriodSheetByIdx(period);
    if (!sheet) {
        // A period the tables do not know cannot be left from here.
        host::log("UpgradePeriodSpecContainer: no period " + std::to_string(period) + " in the period table");
        _isEnoughToUpgrade = false;
    }
    // Gives the references an empty list to bind to when the period has no sheet; being static, it
    // outlives the call. The titles are then still made, which layOut() needs.
    static const std::vector<int> kNone;
    const auto& techIds = sheet ? sheet->_upgradeToNextPeriodTechArray : kNone;
    const auto& buildingIds = sheet ? sheet->_upgradeToNextPeriodBuildingArray : kNone;

    // Has to run before its title is made, because it also sets _techCount, the number the title
    // compares against. The buildings below follow the same order.
    const int techsMet = addTechCells(techIds);
    _techTitle = addTitle(UpgradePeriodTitleLayer::kTech, techsMet, _techCount);
    const int buildingsMet = addBuildingCells(buildingIds);
    _buildingTitle = addTitle(UpgradePeriodTitleLayer::kBuilding, buildingsMet, _buildingCount);

    const int need = sheet ? sheet->_needMainQuestStep : 0;
    // The step is capped at getSumMainQuest(), so a quest id beyond it does not show a larger
    // number.
    const int step = std::min(QuestManager::getInstance()->getCurrentMainQuestId(),
                              QuestSheetManager::getInstance()->getSumMainQuest());
    _moneyTitle = addTitle(UpgradePeriodTitleLayer::kMainQuest, step, need);
    // Lays out both sections as open; refreshExtendUI() then follows the state of the titles.
    return layOut(true, true);
}

double UpgradePeriodSpecContainer::refreshExtendUI() {
    return layOut(_techTitle && _techTitle->_isExtend, _buildingTitle && _buildingTitle->_isExtend);
}

int UpgradePeriodSpecContainer::addTechCells(const std::vector<int>& techIds) {
    int met = 0;
    _techCount = static_cast<int>(techIds.size());
    for (int i = 1; i <= _techCount; ++i) {
        const int techId = techIds[i - 1];
        auto cell = addCell(*_techExtendNode, CellType::Tech, techId, i);
        // A tech that is not finished keeps the frames its cell was made with; there is no frame
        // for progress here, unlike with buildings.
        if (TechManager::getInstance()->bStudyTechOver(techId)) {
            showMet(*cell);
            ++met;
        }
    }
    return met;
}

int UpgradePeriodSpecContainer::addBuildingCells(const std::vector<int>& buildingIds) {
    int met = 0;
    _buildingCount = static_cast<int>(buildingIds.size());
    for (int i = 1; i <= _buildingCount; ++i) {
        const int buildingId = buildingIds[i - 1];
        auto cell = addCell(*_buildingExtendNode, CellType::Building, buildingId, i);
        const int level = BuildingManager::getInstance()->getMyBuildingMaxLevel(buildingId);
        const int levels = BuildConfigManager::getInstance()->getConfigBuildingMaxLevel(buildingId);
        // Only the highest level in the table counts as met. With 5 levels, a building at 5 is
        // met, one at 3 gets the progress frames without being counted, and one at 0 keeps the
        // cell's own frames.
        if (level == levels) {
            showMet(*cell);
            ++met;
        } else if (level > 0 && level < levels) {
            showInProgress(*cell);
        }
    }
    return met;
}

std::shared_ptr<UpgradePeriodItemCell> UpgradePeriodSpecContainer::addCell(host::Node& holder, int cellType,
                                                                           int id, int i) {
    auto cell = UpgradePeriodItemCell::create();
    cell->_cellType = cellType;
    cell->_id = id;
    // setupUI() takes no arguments, so the type and id have to be on the cell before it runs.
    cell->setupUI();
    cell->setCellSacle(kCellScale);
    cell->setPosition(cellPosition(i));
    holder.addChild(cell);
    return cell;
}

UpgradePeriodTitleLayer* UpgradePeriodSpecContainer::addTitle(int type, int met, int needed) {
    auto title = UpgradePeriodTitleLayer::create();
    title->_type = type;
    title->setupUI();
    // 3 of 5 is short: it turns the number red and blocks the upgrade. 5 of 5 is met, and so is 0
    // of 0, so an empty section blocks nothing.
    const bool isShort = met < needed;
    if (isShort) _isEnoughToUpgrade = false;
    title->_ownText->setString(numberText(met));
    title->_ownText->setTextColor(isShort ? kShortRed : kMetWhite);
    title->_specText->setString("/" + numberText(needed));
    _rootNode->addChild(title);
    return title.get();
}

// Needs the three titles, so initSpecLayer() comes first. y is the running height from the bottom:
// with two open rows of techs, their title stands at twice kCellHeight, and the building section
// starts one title and one interval above that. A closed section adds no cell height, so its title
// drops to the section's base.
double UpgradePeriodSpecContainer::layOut(bool techCounted, bool buildingCounted) {
    double y = 0;
    placeSection(*_techExtendNode, _techHolderOffset, techCounted, y);
    if (techCounted) y += sectionHeight(_techCount);
    _techTitle->setPosition(0, y);
    y += K_UPGRADE_PERIOD_SPEC_TITLE_HEIGHT + K_UPGRADE_PERIOD_SPEC_INTERVAL_HEIGHT;

    placeSection(*_buildingExtendNode, _buildingHolderOffset, buildingCounted, y);
    if (buildingCounted) y += sectionHeight(_buildingCount);
    _buildingTitle->setPosition(0, y);
    y += K_UPGRADE_PERIOD_SPEC_TITLE_HEIGHT + K_UPGRADE_PERIOD_SPEC_INTERVAL_HEIGHT;

    _moneyTitle->setPosition(0, y);
    y += K_UPGRADE_PERIOD_SPEC_TITLE_HEIGHT + K_UPGRADE_PERIOD_SPEC_TOP;

    // A short list hangs from the top of the visible area.
    const double visible = K_UPGRADE_PERIOD_SPEC_SV_HEIGHT;
    // Positions grow upwards, so a list 100 lower than the visible area is raised by 100 to touch
    // its top. A taller one stays at 0 and scrolls.
    _rootNode->setPositionY(y < visible ? visible - y : 0);
    setContentSize({static_cast<double>(K_UPGRADE_PERIOD_SPEC_SV_WIDTH), std::max(y, visible)});
    // Holds the list's own height, not raised to the visible area; whoever sizes the scroll
    // content applies that minimum.
    _containerHeight = y;
    return y;
}

void UpgradePeriodSpecContainer::placeSection(host::Node& holder, const host::Vec2& offset, bool counted,
                                              double base) {
    // Opening a section again restores it fully, because the position is worked out from the
    // stored offset and not from where the holder was parked.
    holder.setPosition(counted ? host::Vec2{offset.x, base + offset.y} : kParked);
}

}  // namespace harbor
