/*
 * Keeps the bag as a two-level map, kind to item id to count, and uses the item table to find an
 * item's place in it. Both writers go through kindToStore, which settles the kind, and the count
 * lookups ask tableKind for that same kind, so an item the table knows is found where it was
 * stored. Production sits in a separate map keyed by item id alone. The socket handler adds the
 * gains of a bag change to the obtained totals.
 */
#include "app/Data/GameItemManager.h"

#include "app/CommonDef.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/SheetNumber.h"
#include "host/Log.h"

namespace harbor {

GameItemManager::GameItemManager() {
    subscribe({K_SOCKET_CHANGE_BAG_ITEM});
}

void GameItemManager::reset() {
    _myItemMap.clear();
    _myProduceMap.clear();
}

std::optional<int> GameItemManager::tableKind(int itemId) {
    ItemConfigManager* items = ItemConfigManager::getInstance();
    const ItemSheet* sheet = items ? items->getItemSheetByIdx(itemId) : nullptr;
    // A missing table, an unknown id and a row without a kind above 0 all give none, so callers
    // have one case to test.
    if (!sheet || sheet->_itemType <= 0) return std::nullopt;
    return sheet->_itemType;
}

bool GameItemManager::isKeptItem(int itemId, std::string_view where) {
    if (itemId <= 0) return false;
    if (tableKind(itemId)) return true;
    host::log(std::string(where) + ": item " + std::to_string(itemId) + " is not in the item table, skipped");
    return false;
}

int GameItemManager::kindToStore(int itemId, int kind) const {
    HARBOR_ASSERT(itemId > 0, "item id 不能为0");
    std::optional<int> table = tableKind(itemId);
    int resolved = table.value_or(0);
    // For an item of table kind 3 passed with kind 2, resolved becomes 2, the clash is logged and
    // 3 is put back, since that is where getItemCount looks. For an id the table lacks, the given
    // kind stands.
    if (kind > EItemType::EItem_NULL) {
        resolved = kind;
        if (kind > 0 && table && *table != kind) {
            host::log("GameItemManager: item " + std::to_string(itemId) + " given as kind " +
                      std::to_string(kind) + ", kept under the item table's kind " + std::to_string(*table));
            resolved = *table;
        }
    }
    HARBOR_ASSERT(resolved > 0, "itemType不能为0");
    return resolved;
}

void GameItemManager::setItem(int itemId, double count, int kind) {
    _myItemMap[kindToStore(itemId, kind)][itemId] = count;
}

void GameItemManager::addItem(int itemId, double delta, int kind) {
    // An item not yet held starts at 0, so adding -2 leaves an entry of -2; nothing clamps it.
    _myItemMap[kindToStore(itemId, kind)][itemId] += delta;
}

double GameItemManager::getItemCount(int itemId) const {
    std::optional<int> kind = tableKind(itemId);
    if (!kind) return 0;
    auto items = _myItemMap.find(*kind);
    if (items == _myItemMap.end()) return 0;
    auto item = items->second.find(itemId);
    return item == items->second.end() ? 0 : item->second;
}

double GameItemManager::getItemCount(std::string_view itemId) const {
    std::optional<int> id = parseSheetWholeNumber(itemId);
    return id ? getItemCount(*id) : 0;
}

std::optional<GameItemManager::ItemCountMap> GameItemManager::getItemMapByType(int kind) const {
    const ItemCountMap* items = findItemMapByType(kind);
    if (!items) return std::nullopt;
    return *items;
}

const GameItemManager::ItemCountMap* GameItemManager::findItemMapByType(int kind) const {
    // Uses find because operator[] would store an empty map for a kind that was merely asked
    // about.
    auto it = _myItemMap.find(kind);
    return it == _myItemMap.end() ? nullptr : &it->second;
}

void GameItemManager::setProduce(int itemId, double amount) {
    HARBOR_ASSERT(itemId > 0, "item id 不能为0");
    _myProduceMap[itemId] = amount;
}

double GameItemManager::getProduce(int itemId) const {
    HARBOR_ASSERT(itemId > 0, "item id 不能为0");
    auto it = _myProduceMap.find(itemId);
    return it == _myProduceMap.end() ? 0 : it->second;
}

void GameItemManager::onSocketEvent(const MessageEvent& event) {
    // Bag change: the gains count toward the obtained totals.
    for (const NumberEntry& gain : numberEntries(event.msg()["RE"], "GameItemManager 3333 RE"))
        addItemGetRecord(gain.key, gain.value);
}

}  // namespace harbor
