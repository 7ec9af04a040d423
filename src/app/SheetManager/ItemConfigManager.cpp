/*
 * Indexes the item table four ways over shared records and keeps a separate map from gift item to
 * drop id. Lookups by item id read the table on first use, while those by line, type or period
 * answer from whatever is loaded.
 */
#include "app/SheetManager/ItemConfigManager.h"

#include <string>

#include "host/Log.h"

namespace harbor {

void ItemConfigManager::reloadItemSheet() {
    // Replaces the id map with an empty one and marks the table as read, so even a table with no
    // rows is not read again by getItemSheetByIdx.
    SheetMap<ItemSheet>& idxMap = _itemSheetIdxMap.emplace();
    _itemSheetLineMap.clear();
    _itemTypeSheetMap.clear();
    _itemPeriodSheetMap.clear();
    const SheetLoad load(_itemSheetLineMap, _itemTypeSheetMap, _itemPeriodSheetMap, idxMap);
    readSheets<ItemSheet>(
        "C_item.t1", 10, SheetCheck::Width,
        [&](std::shared_ptr<ItemSheet> sheet) {
            _itemSheetLineMap.loadSlot(sheet->_line) = sheet;
            _itemTypeSheetMap.loadSlot(sheet->_itemType).push_back(sheet);
            _itemPeriodSheetMap.loadSlot(sheet->_period).push_back(sheet);
            idxMap.loadSlot(sheet->_idx) = std::move(sheet);
        },
        [&](size_t rows) {
            // These two maps gain at most one entry per row, so the row count bounds their size;
            // the other two group several rows under a key.
            _itemSheetLineMap.reserve(rows);
            idxMap.reserve(rows);
        });
}

void ItemConfigManager::reloadGiftItemSheet() {
    _giftItemSheetMap.clear();
    // Remembers the gift whose row lacks a drop id, so that it can be erased after the SheetLoad
    // scope has closed. If gift 5 is first given drop 70 and then a cut row, 70 is stored and
    // later erased, and getGiftDropId(5) returns none.
    std::optional<int> cutShort;
    {
        const SheetLoad load(_giftItemSheetMap);
        readRows("C_gift_item.t1", 2, SheetCheck::None, [&](SheetRow& row) {
            int giftItemId = 0;
            int dropId = 0;
            row.cells(giftItemId, dropId);
            if (!row.complete()) {
                host::log("C_gift_item.t1: gift item " + std::to_string(giftItemId) + " has no drop id");
                cutShort = giftItemId;
                return;
            }
            _giftItemSheetMap.loadSlot(giftItemId) = dropId;
        });
    }
    // The last row wins even when cut short (only the last row can be): the gift is left without a drop.
    if (cutShort) _giftItemSheetMap.erase(*cutShort);
}

const ItemSheet* ItemConfigManager::getItemSheetByIdx(int idx) {
    // This possible first read is why the lookup by id is not const.
    if (!_itemSheetIdxMap) reloadItemSheet();
    return findSheet(*_itemSheetIdxMap, idx);
}

const ItemSheet* ItemConfigManager::getItemSheetByIdx(std::string_view idx) {
    if (!_itemSheetIdxMap) reloadItemSheet();
    return findSheet(*_itemSheetIdxMap, idx);
}

const ItemSheet* ItemConfigManager::getItemSheetByLine(int line) const {
    return findSheet(_itemSheetLineMap, line);
}

const ItemSheet* ItemConfigManager::getItemSheetByLine(std::string_view line) const {
    return findSheet(_itemSheetLineMap, line);
}

const std::vector<SheetPtr<ItemSheet>>* ItemConfigManager::getItemSheetVecByType(int itemType) const {
    return findSheetList(_itemTypeSheetMap, itemType);
}

const std::vector<SheetPtr<ItemSheet>>* ItemConfigManager::getItemSheetVecByPeriod(int period) const {
    return findSheetList(_itemPeriodSheetMap, period);
}

std::optional<int> ItemConfigManager::getGiftDropId(int giftItemId) const {
    host::log("===getGiftDropId==" + std::to_string(giftItemId));
    // Every call logs the whole map, so the cost grows with the number of gifts: three gifts give
    // four log lines.
    for (const auto& [gift, drop] : _giftItemSheetMap)
        host::log(std::to_string(gift) + " " + std::to_string(drop));
    auto it = _giftItemSheetMap.find(giftItemId);
    if (it == _giftItemSheetMap.end()) return std::nullopt;
    return it->second;
}

}  // namespace harbor
