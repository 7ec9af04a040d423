#include <gtest/gtest.h>

#include <map>

#include "app/AssertionFailure.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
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
    EXPECT_EQ(manager->getGlobalValue(2), 50);
    EXPECT_EQ(manager->getGlobalValue(6), 800);
    EXPECT_EQ(manager->getGlobalValue(0), 7.5);
    EXPECT_EQ(manager->getGlobalValue(3), std::nullopt);
    EXPECT_EQ(manager->getGlobalValue(4), std::nullopt);
    EXPECT_TRUE(world.log().contains("C_var.t1: setting 4 has no value"));
    // A reader can run again and yields the same content.
    manager->reloadSheet();
    EXPECT_EQ(manager->_valueSheetMap.size(), 3u);
    GlobalValueSheetManager::destroyInstance();
}

TEST(SheetStore, ConsecutiveKeysCountUpToTheFirstGap) {
    const std::map<int, int> cases[] = {
        {}, {{1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {2, 0}, {5, 0}}, {{2, 0}, {3, 0}}};
    const int expected[] = {0, 3, 2, 2, 0};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(harbor::countConsecutiveKeys(cases[i]), expected[i]) << i;
}

}  // namespace
