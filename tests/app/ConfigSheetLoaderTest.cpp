/*
 * Checks the start-up load of the configuration tables: its order, that it runs once, its teardown
 * and its stop at a missing table. The order is not observed directly but read back from the log,
 * where the reader names each file. The fixture swaps in tiny tables, while the last test loads
 * the packaged ones. The sheet managers are global and outlive a test, so each load has to be
 * followed by a teardown before the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/SheetManager/ConfigSheetLoader.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TableFiles.h"
#include "support/TestWorld.h"

namespace {

// Every table file the start-up load reads, in the order it reads them.
const std::vector<std::string> kStartUpReads = {
    "C_ground.t1",
    "C_ground_buy.t1",
    "C_dialog.t1",
    "C_build.t1",
    "C_build_lvup.t1",
    "C_time.t1",
    "C_path.t1",
    "C_event.t1",
    "C_npc.t1",
    "C_drop.t1",
    "C_item.t1",
    "C_gift_item.t1",
    "C_tech.t1",
    "C_language.t1",
    "C_manager.t1",
    "C_manager_lvup.t1",
    "C_skill.t1",
    "C_manager_title.t1",
    "C_manager_compose.t1",
    "C_manager_get.t1",
    "C_manager_drop.t1",
    "C_manager_decompose.t1",
    "C_equip.t1",
    "C_prop.t1",
    "C_guild.t1",
    "C_guild_create.t1",
    "C_guild_invest.t1",
    "C_mail.t1",
    "C_video.t1",
    "C_shop.t1",
    "C_shop_cd.t1",
    "C_mall.t1",
    "C_month_card.t1",
    "C_quest.t1",
    "C_daily.t1",
    "C_achievement.t1",
    "C_guild_create.t1",
    "C_guild.t1",
    "C_guild_head.t1",
    "C_guild_donate.t1",
    "C_guild_config.t1",
    "C_guild_power.t1",
    "C_system_open.t1",
    "C_var.t1",
};

// The files read, in order, as the reader logs them.
std::vector<std::string> readsIn(const host::CapturingLog& log) {
    const std::string prefix = "getDataSourceString ";
    std::vector<std::string> files;
    // The file name runs from the prefix to the next space. If no space follows, the count becomes
    // huge and substr() takes the rest of the line.
    for (const auto& line : log.lines())
        if (line.rfind(prefix, 0) == 0)
            files.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
    return files;
}

// A set of 42 files of one row each, so the test is about the order, not the packaged data.
class StartUpLoad : public ::testing::Test {
  protected:
    StartUpLoad() {
        // Each file gets a single row with exactly as many cells as its table is wide, so no row
        // is cut short.
        for (const auto& [file, width] : testing_world::kTableRowWidths) {
            std::string row;
            for (int i = 0; i < width; ++i) row += "1 ";
            files_.packaged(file, row);
        }
    }
    // Runs after a failed load too. Managers left behind would make the next test's load assert.
    // The body runs before the members are destroyed, so the managers go while the world still
    // exists.
    ~StartUpLoad() override { harbor::destroyAllConfigSheets(); }

    testing_world::TestWorld world_;
    testing_world::SheetFiles files_{world_};
};

TEST_F(StartUpLoad, ReadsEveryTableInStartUpOrder) {
    EXPECT_EQ(testing_world::kTableRowWidths.size(), 42u);
    // An empty message means that no assertion was raised.
    EXPECT_EQ(testing_world::assertionMessageOf(harbor::loadAllConfigSheets), "");
    EXPECT_EQ(readsIn(world_.log()), kStartUpReads);
    // The list has 44 reads, and C_guild.t1 and C_guild_create.t1 each occur twice, which leaves
    // 42 distinct files.
    std::set<std::string> distinct(kStartUpReads.begin(), kStartUpReads.end());
    EXPECT_EQ(distinct.size(), testing_world::kTableRowWidths.size())
        << "every file is read, two of them twice";
}

TEST_F(StartUpLoad, RunsOnceAndTearsDown) {
    harbor::loadAllConfigSheets();
    ASSERT_NE(harbor::GroundConfigManager::getInstance(), nullptr);
    ASSERT_NE(harbor::GlobalValueSheetManager::getInstance(), nullptr);
    EXPECT_EQ(testing_world::assertionMessageOf(harbor::loadAllConfigSheets), "assert:")
        << "every manager is created once";
    harbor::destroyAllConfigSheets();
    EXPECT_EQ(harbor::GroundConfigManager::getInstance(), nullptr);
    EXPECT_EQ(harbor::UnionSheetManager::getInstance(), nullptr);
    EXPECT_EQ(harbor::GlobalValueSheetManager::getInstance(), nullptr);
    // Without this the reads of the first load would be counted as well, 88 instead of 44.
    world_.log().clear();
    harbor::loadAllConfigSheets();
    EXPECT_EQ(readsIn(world_.log()).size(), kStartUpReads.size()) << "a fresh load after the teardown";
}

TEST_F(StartUpLoad, MissingTableStopsTheLoadAtThatFile) {
    // An empty text makes the table count as missing.
    files_.packaged("C_mail.t1", "");
    EXPECT_NE(testing_world::assertionMessageOf(harbor::loadAllConfigSheets).find("C_mail.t1 is empty"),
              std::string::npos);
    EXPECT_TRUE(world_.log().contains("sheet data source is empty, fileName = C_mail.t1"));
    // C_guild_invest.t1 comes right before C_mail.t1 in the order. The failed file is not logged
    // as read, so its predecessor is the last entry.
    EXPECT_EQ(readsIn(world_.log()).back(), "C_guild_invest.t1") << "nothing after it is read";
}

}  // namespace

namespace {

// The tables the game ships, through the whole start-up load.
TEST(StartUpLoadOfThePackagedSet, ReadsAllWithoutAnAssertion) {
    testing_world::TestWorld world;
    EXPECT_EQ(testing_world::assertionMessageOf(harbor::loadAllConfigSheets), "");
    EXPECT_EQ(readsIn(world.log()), kStartUpReads);
    EXPECT_EQ(world.log().count("assert:"), 0u);
    EXPECT_EQ(world.log().count("kept without the rest"), 0u) << "no row of the packaged set is cut short";
    // This test has no fixture to clean up after it, so it has to tear the managers down itself.
    harbor::destroyAllConfigSheets();
}

}  // namespace
