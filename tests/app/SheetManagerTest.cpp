/*
 * Covers the life cycle of a config manager, the loading of its settings table and the sorted flat
 * map for table rows. A manager has to be created before use and destroyed at the end of the test,
 * as a second creation raises an assertion. The flat map is filled through `loadSlot` and becomes
 * a keyed map with `finishLoad`. Its tests feed the same rows to a `std::map` and demand the same
 * entries in the same order.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/SheetFlatMap.h"
#include "app/SheetManager/SheetStore.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::AssertionFailure;
using harbor::GlobalValueSheetManager;

TEST(ConfigManagerSingleton, CreateOnceDestroyOnce) {
    testing_world::TestWorld world;
    EXPECT_EQ(GlobalValueSheetManager::getInstance(), nullptr);
    auto* manager = GlobalValueSheetManager::create();
    EXPECT_EQ(GlobalValueSheetManager::getInstance(), manager);
    EXPECT_TRUE(manager->_valueSheetMap.empty());
    // Creating twice is an error that leaves the first instance in place, as the next line shows.
    EXPECT_THROW(GlobalValueSheetManager::create(), AssertionFailure);
    EXPECT_EQ(GlobalValueSheetManager::getInstance(), manager);
    manager->reset();
    EXPECT_TRUE(world.log().contains("GlobalValueSheetManager reset"));
    GlobalValueSheetManager::destroyInstance();
    EXPECT_EQ(GlobalValueSheetManager::getInstance(), nullptr);
    EXPECT_THROW(GlobalValueSheetManager::destroyInstance(), AssertionFailure);
}

TEST(GlobalValueSheetManager, SettingsByKey) {
    testing_world::TestWorld world;
    testing_world::SheetFiles files(world);
    // A repeated key keeps its last row; an odd last key has no value.
    files.packaged("C_var.t1", "2 50\n6 800\n0 5\n0 7.5\n4");
    auto* manager = GlobalValueSheetManager::create();
    manager->reloadSheet();
    // The text is read as pairs: 2 is 50, 6 is 800, 0 is first 5 and then 7.5. The closing 4 has
    // no partner, so it is logged and not stored, and looks the same to a caller as the unknown
    // key 3.
    EXPECT_EQ(manager->getGlobalValue(2), 50);
    EXPECT_EQ(manager->getGlobalValue(6), 800);
    EXPECT_EQ(manager->getGlobalValue(0), 7.5);
    EXPECT_EQ(manager->getGlobalValue(3), std::nullopt);
    EXPECT_EQ(manager->getGlobalValue(4), std::nullopt);
    EXPECT_TRUE(world.log().contains("C_var.t1: setting 4 has no value"));
    // A reader can run again and yields the same content.
    manager->reloadSheet();
    EXPECT_EQ(manager->_valueSheetMap.size(), 3u);
    // The instance would outlive the test, and the next `create()` would then raise its assertion.
    GlobalValueSheetManager::destroyInstance();
}

TEST(GlobalValueSheetManager, AMalformedRowLeavesTheRowsBeforeItReadable) {
    testing_world::TestWorld world;
    testing_world::SheetFiles files(world);
    // The third row breaks the load. The two rows before it come with 5 ahead of 3, so finding
    // both shows that lookups work although the exception cut the load short.
    files.packaged("C_var.t1", "5 1\n3 2\n4 x\n6 7");
    auto* manager = GlobalValueSheetManager::create();
    EXPECT_THROW(manager->reloadSheet(), AssertionFailure);
    EXPECT_EQ(manager->getGlobalValue(3), 2);
    EXPECT_EQ(manager->getGlobalValue(5), 1);
    EXPECT_EQ(manager->getGlobalValue(6), std::nullopt);
    GlobalValueSheetManager::destroyInstance();
}

TEST(SheetStore, ConsecutiveKeysCountUpToTheFirstGap) {
    const std::map<int, int> cases[] = {
        {}, {{1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {2, 0}, {5, 0}}, {{2, 0}, {3, 0}}};
    // Counting starts at key 1, so {0, 1, 2} gives 2, {1, 2, 5} stops at the gap and gives 2, and
    // {2, 3} gives 0.
    const int expected[] = {0, 3, 2, 2, 0};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(harbor::countConsecutiveKeys(cases[i]), expected[i]) << i;
}

using harbor::SheetFlatMap;

template <class Flat, class Tree>
void expectSameEntries(const Flat& flat, const Tree& tree) {
    // Comparing as sequences checks the order too. The map's pairs have a const key, so they are
    // copied into pairs with a plain int key to match the flat map's entries.
    EXPECT_EQ(std::vector(flat.begin(), flat.end()),
              (std::vector<std::pair<int, typename Tree::mapped_type>>(tree.begin(), tree.end())));
}

// Key sequences in file order: ascending, unordered, repeated next to each other and far apart.
std::vector<std::vector<int>> loadOrders() {
    std::vector<std::vector<int>> orders = {{},           {1, 2, 3},          {3, 1, 2},
                                            {2, 2, 1, 2}, {5, 4, 3, 2, 1, 5}, {7, 7, 7}};
    // The fixed seed gives the same sequences on every run, so a failure can be repeated.
    std::mt19937 random(44);
    // Few keys over many rows, then many keys: the second comes back far behind the last key.
    for (int keys : {60, 1000}) {
        // The reference is good only until the next `emplace_back`, which may move the vectors.
        std::vector<int>& mixed = orders.emplace_back();
        // Taking 10 away brings in negative keys: -10 to 49 in the first round, -10 to 989 in the
        // second.
        for (int i = 0; i < 500; ++i) mixed.push_back(static_cast<int>(random() % keys) - 10);
    }
    std::vector<int>& descending = orders.emplace_back();
    // Runs down twice, so each of the 150 keys comes back 150 rows later.
    for (int i = 300; i > 0; --i) descending.push_back(i % 150);
    return orders;
}

TEST(SheetFlatMap, ALoadEndsAsAKeyedMapWhereTheLastRowWins) {
    for (const auto& keys : loadOrders()) {
        SheetFlatMap<int> flat;
        SheetFlatMap<std::vector<int>> lists;
        std::map<int, int> tree;
        std::map<int, std::vector<int>> treeLists;
        for (int line = 0; line < static_cast<int>(keys.size()); ++line) {
            flat.loadSlot(keys[line]) = line;
            // A repeated key has to reach the slot it already has. For the keys 2, 2, 1, 2 the
            // list of key 2 ends as 0, 1, 3, while the plain map keeps just 3.
            lists.loadSlot(keys[line]).push_back(line);
            tree[keys[line]] = line;
            treeLists[keys[line]].push_back(line);
        }
        flat.finishLoad();
        lists.finishLoad();
        expectSameEntries(flat, tree);
        expectSameEntries(lists, treeLists);
    }
}

TEST(SheetFlatMap, ATwoKeyLoadSortsTheGroupsAndInsideThem) {
    for (const auto& keys : loadOrders()) {
        SheetFlatMap<SheetFlatMap<int>> flat;
        std::map<int, std::map<int, int>> tree;
        for (int line = 0; line < static_cast<int>(keys.size()); ++line) {
            // Few groups, their rows interleaved, the second key repeating now and then.
            const int group = keys[line] % 4;
            // The remainder keeps the sign of its left side in C++, so negative keys also yield
            // negative groups and second keys.
            const int key2 = (keys[line] * 7 + line / 3) % 101;
            flat.loadSlot(group).loadSlot(key2) = line;
            tree[group][key2] = line;
        }
        // Called on the outer map alone; the comparisons below hold only if this also finishes the
        // inner maps.
        flat.finishLoad();
        ASSERT_EQ(flat.size(), tree.size());
        for (const auto& [group, inner] : tree) {
            ASSERT_TRUE(flat.contains(group));
            expectSameEntries(flat.at(group), inner);
        }
    }
}

TEST(SheetFlatMap, BuiltByHandItStaysSorted) {
    SheetFlatMap<int> map;
    map[5] = 50;
    map[1] = 10;
    map[3] = 30;
    // `emplace` does not overwrite: key 3 still holds 30 in the comparison below.
    EXPECT_FALSE(map.emplace(3, 99).second);
    EXPECT_TRUE(map.emplace(4, 40).second);
    EXPECT_EQ(map.erase(1), 1u);
    EXPECT_EQ(map.erase(2), 0u);
    expectSameEntries(map, std::map<int, int>{{3, 30}, {4, 40}, {5, 50}});
    EXPECT_EQ(map.count(4), 1u);
    EXPECT_EQ(map.find(2), map.end());
    // Key 2 is absent, so the search lands on the next larger key.
    EXPECT_EQ(map.lower_bound(2)->first, 3);
    EXPECT_EQ(map.upper_bound(4)->first, 5);
    EXPECT_THROW(map.at(1), std::out_of_range);
    // A load after hand-building starts from what is there.
    map.loadSlot(2) = 20;
    map.finishLoad();
    expectSameEntries(map, std::map<int, int>{{2, 20}, {3, 30}, {4, 40}, {5, 50}});
}

}  // namespace
