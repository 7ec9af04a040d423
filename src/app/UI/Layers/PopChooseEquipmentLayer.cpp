/*
 * Shows the bag's equipment of one slot type in a grid. onCreate() builds the table around
 * callbacks that read _allItemTab, and setEquipmentData() then filters the bag into that list and
 * reloads the table. The table asks for entries by index, and fillEntry() maps the index to an
 * item id, its count and the adviser.
 */
#include "app/UI/Layers/PopChooseEquipmentLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/Data/GameItemManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Layers/CellEquipment.h"
#include "host/UIManager.h"
#include "host/ui/ImageView.h"

namespace harbor {

namespace {

const host::Size kListSize{662, 856};
constexpr double kRowHeight = 180;
constexpr double kCellSpacing = 165;
// The cells stand in the middle of their row's height.
constexpr double kCellY = 7.5;

// The id must have an equipment row; a bag item without one fails the assertion.
int slotTypeOf(int itemId) {
    const EquipmentSheet* sheet = EquipmentSheetManager::getInstance()->getEquipmentSheet(itemId);
    HARBOR_ASSERT(sheet != nullptr, "PopChooseEquipmentLayer: no equipment row " + std::to_string(itemId));
    return sheet->_type;
}

}  // namespace

void PopChooseEquipmentLayer::onCreate() {
    baseLayer::onCreate();
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _closeButton = frame.closeButton;
    _blueBgImg = frame.blueBgImg;
    _tableViewNode = bindRequiredNode("_tableViewNode");

    // The callbacks capture this and read the list at the time of the call, so a change to
    // _allItemTab needs only a reloadData(), not a new table.
    _tableView = std::make_unique<GridTable<CellEquipment>>(
        *_tableViewNode, GridTable<CellEquipment>::Shape{kListSize, kRowHeight, Max_Count_In_line, kCellSpacing, kCellY},
        [this] { return _allItemTab.size(); },
        [] {
            auto entry = CellEquipment::create();
            entry->setInEquipmentBag();
            return entry;
        },
        [this](CellEquipment& entry, size_t n) { fillEntry(entry, n); });
}

void PopChooseEquipmentLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

// The bag's map has no order of its own: ascending item id keeps the entries where they were.
void PopChooseEquipmentLayer::setEquipmentData(int equipmentType, int adviserGuid) {
    _adviserId = adviserGuid;
    _itemMap = GameItemManager::getInstance()
                   ->getItemMapByType(EItemType::EItem_Equipment)
                   .value_or(std::map<int, double>{});
    _allItemTab.clear();
    for (const auto& [itemId, count] : _itemMap)
        if (itemId > 0 && count > 0 && slotTypeOf(itemId) == equipmentType) _allItemTab.push_back(itemId);
    // The table is made in onCreate(), so this method can only run after it.
    _tableView->reloadData();
}

void PopChooseEquipmentLayer::fillEntry(CellEquipment& entry, size_t n) {
    entry.stopAllActions();
    // Visibility is set both ways, so an entry hidden earlier shows again once it gets a valid
    // index. With 6 pieces, n = 5 is the last one shown and n = 6 is hidden and left unfilled.
    entry.setVisible(n < _allItemTab.size());
    if (n >= _allItemTab.size()) return;
    const int itemId = _allItemTab[n];
    // The id was taken from this same map, so the lookup finds its count and adds no entry.
    entry.setItemData({itemId, _itemMap[itemId], _adviserId});
}

}  // namespace harbor
