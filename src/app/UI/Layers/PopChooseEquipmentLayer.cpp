#include "app/UI/Layers/PopChooseEquipmentLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/Data/GameItemManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/CellEquipment.h"
#include "host/UIManager.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

const host::Size kListSize{662, 856};
const host::Size kRowSize{662, 180};
constexpr double kCellSpacing = 165;
// The cells stand in the middle of their row's height.
constexpr double kCellY = 7.5;
constexpr const char* kRowName = "equipment_row";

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

    _tableView = addTopDownTableView(this, *_tableViewNode, kListSize);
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
    _tableView->reloadData();
}

ptrdiff_t PopChooseEquipmentLayer::numberOfCellsInTableView(host::TableView*) {
    const auto n = static_cast<ptrdiff_t>(_allItemTab.size());
    return (n + Max_Count_In_line - 1) / Max_Count_In_line;
}

host::Size PopChooseEquipmentLayer::cellSizeForTable(host::TableView*) {
    return kRowSize;
}

std::shared_ptr<host::TableViewCell> PopChooseEquipmentLayer::tableCellAtIndex(host::TableView* table,
                                                                               ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = host::Node::create();
        row->setName(kRowName);
        for (int i = 1; i <= Max_Count_In_line; ++i) {
            auto entry = CellEquipment::create();
            entry->setTag(i);
            entry->setPosition(kCellSpacing * (i - 1), kCellY);
            entry->setInEquipmentBag();
            row->addChild(entry);
        }
        cell->addChild(row);
    }
    fillRow(*cell->getChildByName(kRowName), idx);
    return cell;
}

void PopChooseEquipmentLayer::fillRow(host::Node& row, ptrdiff_t idx) {
    for (int i = 1; i <= Max_Count_In_line; ++i) {
        auto* entry = dynamic_cast<CellEquipment*>(row.getChildByTag(i));
        entry->stopAllActions();
        const size_t n = static_cast<size_t>(idx) * Max_Count_In_line + (i - 1);
        entry->setVisible(n < _allItemTab.size());
        if (n >= _allItemTab.size()) continue;
        const int itemId = _allItemTab[n];
        entry->setItemData({itemId, _itemMap[itemId], _adviserId});
    }
}

}  // namespace harbor
