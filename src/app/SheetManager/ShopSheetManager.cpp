/*
 * Loads four shop tables into maps and lists of shared records and answers lookups from them. Only
 * the lookups by market offer id load their table on demand; the others answer from what has been
 * read so far. The reloads can run singly, since each fills its own holders.
 */
#include "app/SheetManager/ShopSheetManager.h"

#include <string>

#include "host/Log.h"

namespace harbor {

void ShopSheetManager::reloadData() {
    reloadShopSheet();
    reloadShopCDSheet();
    reloadRechargeShopSheet();
    reloadMonthCardSheet();
}

void ShopSheetManager::reloadShopSheet() {
    // Emplacing before the read leaves the optional set even when the table yields no rows, so
    // getShopSheetById does not read it again on each call.
    SheetMap<ShopSheet>& idMap = _shopSheetIdMap.emplace();
    _shopSheetPeriodMap.clear();
    const SheetLoad load(_shopSheetPeriodMap, idMap);
    readSheets<ShopSheet>(
        "C_shop.t1", 11, SheetCheck::Width,
        [&](std::shared_ptr<ShopSheet> sheet) {
            // The list takes its copy of the pointer first, because the next line moves the
            // pointer away. For a repeated id the map keeps the last row, while the period lists
            // keep each one.
            _shopSheetPeriodMap.loadSlot(sheet->_timeLimit).push_back(sheet);
            idMap.loadSlot(sheet->_shopId) = std::move(sheet);
        },
        [&](size_t rows) { idMap.reserve(rows); });
}

void ShopSheetManager::reloadShopCDSheet() {
    readSheetMap("C_shop_cd.t1", 6, SheetCheck::Width, _shopCDSheetMap, &ShopCDSheet::_shopType);
}

void ShopSheetManager::reloadRechargeShopSheet() {
    _rechargeShopSheetMap.clear();
    _rechargeShopSheetVec.clear();
    const SheetLoad load(_rechargeShopSheetMap);
    readSheets<RechargeShopSheet>("C_mall.t1", 11, SheetCheck::None,
                                  [&](std::shared_ptr<RechargeShopSheet> sheet) {
                                      // This must also come before the move below, which leaves
                                      // the pointer null.
                                      if (sheet->isInShop()) _rechargeShopSheetVec.push_back(sheet);
                                      _rechargeShopSheetMap.loadSlot(sheet->_shopId) = std::move(sheet);
                                  });
}

void ShopSheetManager::reloadMonthCardSheet() {
    // Dropped first, so a table without rows leaves nullptr rather than the previous card.
    _monthCardSheet.reset();
    readSheets<MonthCardSheet>(
        "C_month_card.t1", 11, SheetCheck::None,
        [&](std::shared_ptr<MonthCardSheet> sheet) { _monthCardSheet = std::move(sheet); });
}

const ShopSheet* ShopSheetManager::getShopSheetById(int Id) {
    // This read also fills the period lists as a side effect.
    if (!_shopSheetIdMap) reloadShopSheet();
    return findSheet(*_shopSheetIdMap, Id);
}

const ShopSheet* ShopSheetManager::getShopSheetById(std::string_view Id) {
    if (!_shopSheetIdMap) reloadShopSheet();
    return findSheet(*_shopSheetIdMap, Id);
}

// Does not start a read: before the market offers are loaded, each period gives nullptr.
const std::vector<SheetPtr<ShopSheet>>* ShopSheetManager::getAllShopSheetByTime(int time) const {
    host::log("getAllShopSheetByTime time = " + std::to_string(time));
    return findSheetList(_shopSheetPeriodMap, time);
}

const ShopCDSheet* ShopSheetManager::getShopCDSheetById(int Id) const {
    return findSheet(_shopCDSheetMap, Id);
}

const ShopCDSheet* ShopSheetManager::getShopCDSheetById(std::string_view Id) const {
    return findSheet(_shopCDSheetMap, Id);
}

const RechargeShopSheet* ShopSheetManager::getRechargeShopSheetByShopId(int shopId) const {
    return findSheet(_rechargeShopSheetMap, shopId);
}

}  // namespace harbor
