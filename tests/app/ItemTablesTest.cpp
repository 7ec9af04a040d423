/*
 * Feeds small text tables to the item, drop, equipment and property sheet managers and checks what
 * their lookups return. Each manager test stores a table under the file name its manager reads,
 * then either reloads or lets the first lookup load it, and queries by id, by line or by group.
 * The rules shared by these tables are that a repeated key keeps its later row in an index, that
 * lists keep every row in file order, and that an absent key yields a null pointer or an empty
 * optional. The remaining test sets the fields of a single record directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "support/SheetFiles.h"

namespace {

using harbor::ItemConfigManager;
using harbor::PropertySheet;
using testing_world::numberedRow;
using testing_world::sheetRow;

// The ids of a list of records, in list order.
template <class List, class Field>
std::vector<int> idsOf(const List* list, Field field) {
    // A null list gives an empty vector, the same as a list without records, so the tests check
    // for nullptr separately where the difference matters.
    std::vector<int> ids;
    if (list)
        for (const auto& sheet : *list) ids.push_back((*sheet).*field);
    return ids;
}

using ItemTables = testing_world::SheetManagerFixture<ItemConfigManager>;

TEST_F(ItemTables, EveryColumnLandsInItsField) {
    // Columns not overridden hold their own number, so a value read from the wrong column shows up
    // at once: column 5 must give _itemType 5 and column 10 must give _itemBagType 10. _line is
    // the exception, being the row's place in the file and not a column.
    files_.packaged("C_item.t1",
                    numberedRow(10, {{2, "it_name"}, {3, "it_desc"}, {4, "it.png"}, {9, "0.5"}}));
    const auto* item = manager_->getItemSheetByIdx(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::vector<std::string>({item->_name, item->_desc, item->_icon}),
              (std::vector<std::string>{"it_name", "it_desc", "it.png"}));
    EXPECT_EQ(std::vector<int>({item->_itemType, item->_quality, item->_period, item->_sellItemId,
                                item->_itemBagType, item->_line}),
              (std::vector<int>{5, 6, 7, 8, 10, 1}));
    EXPECT_EQ(item->_sellItemCount, 0.5);
}

TEST_F(ItemTables, RepeatedIdKeepsTheLaterRowInTheIndexAndBothRowsInTheLists) {
    files_.packaged("C_item.t1", sheetRow(10, {{1, "2"}, {2, "first"}, {5, "2"}, {7, "1"}}) +
                                     sheetRow(10, {{1, "100"}, {5, "3"}, {7, "1"}}) +
                                     sheetRow(10, {{1, "2"}, {2, "second"}, {5, "2"}, {7, "2"}}));
    manager_->reloadItemSheet();

    const auto* item = manager_->getItemSheetByIdx(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_name, "second");
    EXPECT_EQ(item->_line, 3);
    EXPECT_EQ(manager_->getItemSheetByIdx("2"), item);
    // A text id must be a number as a whole; "2x" is not read as 2.
    EXPECT_EQ(manager_->getItemSheetByIdx("2x"), nullptr);
    EXPECT_EQ(manager_->getItemSheetByIdx(3), nullptr);

    // The sum counts rows, not distinct ids: three rows here, although there are only two ids.
    EXPECT_EQ(manager_->getItemSum(), 3);
    EXPECT_EQ(manager_->getItemSheetByLine(1)->_name, "first");
    EXPECT_EQ(manager_->getItemSheetByLine("3"), item);
    EXPECT_EQ(manager_->getItemSheetByLine(4), nullptr);
    std::vector<int> lines;
    for (const auto& [line, sheet] : manager_->getAllItem()) lines.push_back(sheet->_idx);
    EXPECT_EQ(lines, (std::vector<int>{2, 100, 2}));

    EXPECT_EQ(idsOf(manager_->getItemSheetVecByType(2), &harbor::ItemSheet::_line), (std::vector<int>{1, 3}));
    EXPECT_EQ(idsOf(manager_->getItemSheetVecByPeriod(1), &harbor::ItemSheet::_line),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(manager_->getItemSheetVecByType(4), nullptr);
    EXPECT_EQ(manager_->getItemSheetVecByPeriod(3), nullptr);
    // The lists and the index share the record of the later row.
    EXPECT_EQ(manager_->getItemSheetVecByPeriod(2)->front().get(), item);
}

TEST_F(ItemTables, FirstLookupReadsTheItemTableOnce) {
    files_.packaged("C_item.t1", sheetRow(10, {{1, "2"}}) + sheetRow(10, {{1, "7"}}));
    // Even a lookup that finds nothing loads the table, and the later hits must then be served
    // from memory. The log shows this by holding a single read.
    EXPECT_EQ(manager_->getItemSheetByIdx(99), nullptr);
    EXPECT_NE(manager_->getItemSheetByIdx("2"), nullptr);
    EXPECT_NE(manager_->getItemSheetByIdx(7), nullptr);
    EXPECT_EQ(world_.log().count("getDataSourceString C_item.t1"), 1u);
    // A table of blanks only is read once too.
    ItemConfigManager::destroyInstance();
    auto* fresh = ItemConfigManager::create();
    files_.packaged("C_item.t1", " \n");
    // The log is cleared so that the count below covers only the reads made by the new manager.
    world_.log().clear();
    EXPECT_EQ(fresh->getItemSheetByIdx(2), nullptr);
    // An empty result must not be taken for a table still to be loaded, or this second lookup
    // would read the file again.
    EXPECT_EQ(fresh->getItemSheetByIdx(2), nullptr);
    EXPECT_EQ(world_.log().count("getDataSourceString C_item.t1"), 1u);
}

TEST_F(ItemTables, GiftDropIds) {
    // A repeated gift keeps its last row; a lone gift id at the end keeps no drop id.
    files_.packaged("C_gift_item.t1", "501 9001\n502 9002\n501 9003\n502");
    manager_->reloadGiftItemSheet();
    EXPECT_EQ(manager_->getGiftDropId(501), 9003);
    EXPECT_EQ(manager_->getGiftDropId(502), std::nullopt);
    EXPECT_EQ(manager_->getGiftDropId(503), std::nullopt);
    EXPECT_TRUE(world_.log().contains("C_gift_item.t1: gift item 502 has no drop id"));
    EXPECT_TRUE(world_.log().contains("===getGiftDropId==503"));
    EXPECT_TRUE(world_.log().contains("501 9003"));
}

TEST(ItemSheet, SaleNeedsACurrencyAboveZero) {
    struct Case {
        int sellItemId;
        bool canBeSold;
    };
    // The sale count stays at 500 in each case, so only the currency id decides; a negative id
    // counts as no currency, just like 0.
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{-1, false}}) {
        harbor::ItemSheet item;
        item._sellItemId = c.sellItemId;
        item._sellItemCount = 500;
        EXPECT_EQ(item.canBeSold(), c.canBeSold) << c.sellItemId;
    }
}

using DropTables = testing_world::SheetManagerFixture<harbor::DropConfigManager>;

TEST_F(DropTables, MapByItemIdAgainstListInFileOrder) {
    // Drop 40 has four rows, naming items 7, 2, 5 and 2. The list keeps all four in that order,
    // while the map is keyed by item and ends with 2, 5 and 7, item 2 having the later count of 25
    // instead of 20. The row of drop 50 in between must not leak into either.
    files_.packaged("C_drop.t1",
                    "40 1 2 7 10 5000\n40 0 0 2 20 0\n50 0 0 1 1 0\n40 0 0 5 30 0\n40 0 0 2 25 0\n");
    manager_->reloadDropSheet();

    const auto* map = manager_->getDropSheetsMapByDropId(40);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(manager_->getDropSheetsMapByDropId("40"), map);
    std::vector<int> items;
    for (const auto& [itemId, sheet] : *map) items.push_back(itemId);
    EXPECT_EQ(items, (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(map->at(2)->_itemCount, 25) << "an item named twice keeps its later row";
    const auto& first = *map->at(7);
    // The fields are converted to double so that whole and fractional ones fit in one vector. The
    // 5000 is stored as written, not scaled.
    EXPECT_EQ(
        std::vector<double>({double(first._dropAction), double(first._dropGroup), first._dropPercentPercent}),
        (std::vector<double>{1, 2, 5000}));

    const auto* list = manager_->getDropSheetVec(40);
    EXPECT_EQ(idsOf(list, &harbor::DropSheet::_itemId), (std::vector<int>{7, 2, 5, 2}));
    // Both containers point to the same record, so the later row of item 2 exists once in memory.
    EXPECT_EQ(list->back().get(), map->at(2).get());
    EXPECT_EQ(manager_->getDropSheetVec(41), nullptr);
    EXPECT_EQ(manager_->getDropSheetsMapByDropId(41), nullptr);
}

using EquipmentTables = testing_world::SheetManagerFixture<harbor::EquipmentSheetManager>;

TEST_F(EquipmentTables, RowsAndComposability) {
    // Row 610 makes 611 and costs 500 of item 2, so it is composable. Row 611 names 0 as its
    // product. Row 612 names a product and needs 3 pieces of equipment, yet its item cost of 0
    // alone makes it not composable.
    files_.packaged("C_equip.t1", numberedRow(9, {{6, "0.5"}, {9, "eq.png"}}) +
                                      "610 1 611 3 2 500 11 300 car.png\n" +
                                      "611 1 0 3 2 500 11 600 car2.png\n612 2 613 3 2 0 1 60 bag.png\n");
    manager_->reloadEquipmentSheet();

    const auto* numbered = manager_->getEquipmentSheet(1);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(std::vector<double>({double(numbered->_type), double(numbered->_composeEquId),
                                   double(numbered->_composeCostEquCount),
                                   double(numbered->_composeCostItemId), numbered->_composeCostItemCount,
                                   double(numbered->_propertyId), numbered->_propertyValue}),
              (std::vector<double>{2, 3, 4, 5, 0.5, 7, 8}));
    EXPECT_EQ(numbered->_pic, "eq.png");

    EXPECT_TRUE(manager_->getEquipmentSheet(610)->isComposable());
    EXPECT_FALSE(manager_->getEquipmentSheet(611)->isComposable()) << "makes nothing";
    EXPECT_FALSE(manager_->getEquipmentSheet(612)->isComposable()) << "costs nothing";
    EXPECT_EQ(manager_->getEquipmentSheet(2), nullptr) << "not equipment";
}

using PropertyTables = testing_world::SheetManagerFixture<harbor::PropertySheetManager>;

TEST_F(PropertyTables, LookupAndPercentText) {
    files_.packaged("C_prop.t1", "1 0 prop_study\n12 1 prop_farm\n12 1 prop_farm2\n");
    manager_->reloadPropertySheet();
    // The id may be given as text, and of the two rows with id 12 the later one is returned.
    const auto* farm = manager_->getPropertySheetById("12");
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->_valueType, 1);
    EXPECT_EQ(farm->_name, "prop_farm2");
    EXPECT_EQ(manager_->getPropertySheetById(1)->_valueType, 0);
    EXPECT_EQ(manager_->getPropertySheetById(2), nullptr);

    struct Case {
        double value;
        const char* text;
    };
    // The value is in hundredths of a percent and is cut, not rounded: 250 is 2.5 and prints 2,
    // and 199.9 is 1.999 and prints 1.
    for (const Case& c : {Case{250, "+2%"}, Case{50, "+0%"}, Case{1000, "+10%"}, Case{199.9, "+1%"}})
        EXPECT_EQ(PropertySheet::getPercentText(c.value), c.text) << c.value;
}

}  // namespace
