/*
 * Reads the drop table into two views of the same records, a list per drop id and a map by item id
 * within each drop, and answers lookups from either.
 */
#include "app/SheetManager/DropConfigManager.h"

namespace harbor {

void DropConfigManager::reloadDropSheet() {
    _dropSheetMap.clear();
    _dropIdSheetMap.clear();
    const SheetLoad load(_dropIdSheetMap, _dropSheetMap);
    readSheets<DropSheet>("C_drop.t1", 6, SheetCheck::Width, [&](std::shared_ptr<DropSheet> sheet) {
        // The list takes its copy of the pointer first, because the next line moves the pointer
        // away. A drop that names item 8 twice lists two records but maps one.
        _dropIdSheetMap.loadSlot(sheet->_dropId).push_back(sheet);
        _dropSheetMap.loadSlot(sheet->_dropId).loadSlot(sheet->_itemId) = std::move(sheet);
    });
}

const SheetMap<DropSheet>* DropConfigManager::getDropSheetsMapByDropId(int dropId) const {
    return findSheetGroup(_dropSheetMap, dropId);
}

const SheetMap<DropSheet>* DropConfigManager::getDropSheetsMapByDropId(std::string_view dropId) const {
    return findSheetGroup(_dropSheetMap, dropId);
}

const std::vector<SheetPtr<DropSheet>>* DropConfigManager::getDropSheetVec(int dropId) const {
    return findSheetList(_dropIdSheetMap, dropId);
}

}  // namespace harbor
