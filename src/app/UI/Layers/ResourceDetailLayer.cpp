/*
 * Shows the items of the current period in a recycling table, for which this layer is the data
 * source. onCreate() copies the period's sheets into _itemSheetArray; the table then asks for the
 * count, the row size and a filled cell per index, all answered from that array. Whether a panel
 * is open is kept in the live instance of ResourceDetailUI, which create() checks first and both
 * ways of closing clear.
 */
#include "app/UI/Layers/ResourceDetailLayer.h"

#include "app/AssertionFailure.h"
#include "app/Data/UserData.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/ResourceDetailCell.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

// The list sits centred across the design width, below the title and above the close button.
const host::Size kListSize{662, 640};
// Equal margins centre the list: 44 + 662 + 44 = 750 across.
const host::Vec2 kListPosition{44, 380};
const host::Size kRowSize{662, 70};
constexpr const char* kRowName = "cell_node";

// Finds the row by the name tableCellAtIndex() gave it. The result is nullptr if the cell has no
// such child or the child is of another type.
ResourceDetailCell* rowOf(host::TableViewCell& cell) {
    return dynamic_cast<ResourceDetailCell*>(cell.getChildByName(kRowName));
}

}  // namespace

std::shared_ptr<ResourceDetailLayer> ResourceDetailLayer::create() {
    HARBOR_ASSERT(getInstance() == nullptr, "ResourceDetailLayer: the panel is already open");
    return createView<ResourceDetailLayer>();
}

// The instance is held as the interface type, so it is cast down here; a null instance stays null
// through the cast.
ResourceDetailLayer* ResourceDetailLayer::getInstance() {
    return dynamic_cast<ResourceDetailLayer*>(ResourceDetailUI::getInstance());
}

void ResourceDetailLayer::destroyInstance() {
    ResourceDetailLayer* panel = getInstance();
    HARBOR_ASSERT(panel != nullptr, "ResourceDetailLayer: no panel is open");
    panel->leaveInstance();
}

// The instance is given up before the node is removed, so getInstance() already returns nullptr
// while the removal runs.
void ResourceDetailLayer::destroy7() {
    destroyInstance();
    removeFromParent();
}

void ResourceDetailLayer::registerScreen() {
    ScreenRegistry::add("ResourceDetailLayer", [] { return ResourceDetailLayer::create(); });
}

void ResourceDetailLayer::onCreate() {
    baseLayer::onCreate();
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _bgSpr->setTexture("ui_bg_1_1.jpg");
    _closeButton->addTouchEventListener([this](host::Widget*, host::Widget::TouchEventType type) {
        // A touch reports several phases; acting on the end alone closes the panel once per tap.
        if (type != host::Widget::TouchEventType::Ended) return;
        playButtonSound();
        destroy7();
    });

    // Filled before the table is built, so the table finds the items whenever it first asks for
    // them. A period without a list leaves the array empty and the table with zero rows.
    if (const auto* items =
            ItemConfigManager::getInstance()->getItemSheetVecByPeriod(UserData::getInstance()->getPeriod()))
        _itemSheetArray = *items;

    _tableView = addTopDownTableView(this, *getResourceNode(), kListSize, kListPosition);
}

void ResourceDetailLayer::onCleanup() {
    baseLayer::onCleanup();
    // Removed by its holder rather than closed: a panel that is gone is not open, even while the
    // touch that removed it still holds it.
    leaveInstance();
}

void ResourceDetailLayer::refreshAll() {
    // Cells out of use are skipped: they are refreshed by tableCellAtIndex() when they come back.
    for (host::TableViewCell* cell : _tableView->getCellsInUse())
        if (ResourceDetailCell* row = rowOf(*cell)) row->refreshUI();
}

ptrdiff_t ResourceDetailLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_itemSheetArray.size());
}

host::Size ResourceDetailLayer::cellSizeForTable(host::TableView*) {
    return kRowSize;
}

std::shared_ptr<host::TableViewCell> ResourceDetailLayer::tableCellAtIndex(host::TableView* table,
                                                                           ptrdiff_t idx) {
    // A null result means there is no cell to reuse, so a new one gets its row here once. Reused
    // cells already carry theirs under kRowName.
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = ResourceDetailCell::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    ResourceDetailCell* row = rowOf(*cell);
    // Both fields must be set before refreshUI(), which reads the item from one and the background
    // from the other.
    row->_itemType = _itemSheetArray.at(static_cast<size_t>(idx))->_idx;
    row->_idx8 = static_cast<int>(idx);
    row->refreshUI();
    return cell;
}

}  // namespace harbor
