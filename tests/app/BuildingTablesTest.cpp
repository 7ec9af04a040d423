/*
 * Writes small table texts as packaged files, has the building and ground managers load them, and
 * checks the records that the lookups return. Each test follows the same order: package the text,
 * call the reload method for that table, then look up, since a lookup sees just what the last
 * reload stored. Records are keyed by the leading columns, a later row with the same key replaces
 * the earlier one, and a key that is not found gives a null pointer. Where a test reads the log,
 * it does so to see that the failed lookup was reported with its keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::BuildConfigManager;
using harbor::GroundConfigManager;
using testing_world::numberedRow;
using testing_world::sheetRow;

using BuildTables = testing_world::SheetManagerFixture<BuildConfigManager>;

// A numbered row holds its own column number in each column, apart from the overrides, so a
// field's value tells which column it was read from. The id is therefore 1, and the level row is
// found as building 1, level 2.
TEST_F(BuildTables, EveryColumnLandsInItsField) {
    files_.packaged("C_build.t1", numberedRow(22, {{2, "b_name"}, {3, "b.png"}, {4, "-1"}, {22, "-1"}}));
    files_.packaged("C_build_lvup.t1", numberedRow(34));
    manager_->reloadBuildBaseSheet();
    manager_->reloadBuildLevelSheet();

    const auto* base = manager_->getBuildBaseSheetByIdx(1);
    // ASSERT and not EXPECT, because a null record has to end the test before its fields are read.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->_name, "b_name");
    EXPECT_EQ(base->_pic, "b.png");
    EXPECT_EQ(base->_aniFilePrefix, "-1");
    EXPECT_EQ(base->_buildingIndustryType, 5);
    EXPECT_EQ(base->_preBuildArray[0]._id, 6);
    // Five id and level pairs fill columns 6 to 15, so the last pair, index 4, has its level in
    // column 15.
    EXPECT_EQ(base->_preBuildArray[4]._level, 15);
    // The fields mix whole numbers and doubles. The casts are needed because a braced list of
    // doubles refuses a narrowing conversion from an integer variable.
    EXPECT_EQ(std::vector<double>({double(base->_clickFetchItemIdx), base->_clickFetchItemCount,
                                   double(base->_clickFetchInterval), double(base->_clickFetchMaxCount),
                                   base->_clickFetchRecover, double(base->_adviserCapacity)}),
              (std::vector<double>{16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(base->_buildingSoundName, "-1");
    EXPECT_EQ(base->_line, 1);

    const auto* level = manager_->getBuildLevelSheetIdxAndLevel(1, 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_buildType, 3);
    EXPECT_EQ(level->_needTech, 4);
    EXPECT_EQ(level->_dependentBuildArray[1]._level, 8);
    EXPECT_EQ(level->_needTime, 9);
    EXPECT_EQ(level->_costPopulationCount, 11);
    EXPECT_EQ(level->_oneOffCostMaterialArray[0]._type, 12);
    // Four type and count pairs start at column 12, which puts the last count at 12 + 2 * 3 + 1 =
    // 19. The three upkeep pairs follow at 20 and end at 25.
    EXPECT_EQ(level->_oneOffCostMaterialArray[3]._count, 19);
    EXPECT_EQ(level->_continualCostMaterialArray[0]._type, 20);
    EXPECT_EQ(level->_continualCostMaterialArray[2]._count, 25);
    EXPECT_EQ(std::vector<double>({double(level->_oneOffProduceType), level->_oneOffProduceCount,
                                   double(level->_continualProduceType), level->_continualProduceCount,
                                   double(level->_employeeItemId), double(level->_employeeCapacity),
                                   level->_employeeProduce, double(level->_speedUpCostItemId),
                                   double(level->_speedUpCostItemCount)}),
              (std::vector<double>{26, 27, 28, 29, 30, 31, 32, 33, 34}));
}

TEST_F(BuildTables, LookupsByIdAndLevel) {
    files_.packaged("C_build.t1", sheetRow(22, {{1, "12"}, {2, "first"}}) + sheetRow(22, {{1, "7"}}) +
                                      sheetRow(22, {{1, "12"}, {2, "second"}}));
    std::string levels;
    // Building 12 gets an unbroken run from level 0 to 5, building 7 a run with level 3 left out,
    // so that the counting below has both cases.
    for (int level : {0, 1, 2, 3, 4, 5}) levels += sheetRow(34, {{1, "12"}, {2, std::to_string(level)}});
    for (int level : {1, 2, 4}) levels += sheetRow(34, {{1, "7"}, {2, std::to_string(level)}});
    // A second row for level 3 of building 12 replaces the one from the loop. Columns 20 and 21
    // are the first upkeep slot, here 3 of item 101.
    levels += sheetRow(34, {{1, "12"}, {2, "3"}, {20, "101"}, {21, "3"}});
    files_.packaged("C_build_lvup.t1", levels);
    manager_->reloadBuildBaseSheet();
    manager_->reloadBuildLevelSheet();

    // The last row of an id wins; numeric text finds what the number finds.
    ASSERT_NE(manager_->getBuildBaseSheetByIdx(12), nullptr);
    EXPECT_EQ(manager_->getBuildBaseSheetByIdx(12)->_name, "second");
    EXPECT_EQ(manager_->getBuildBaseSheetByIdx("12"), manager_->getBuildBaseSheetByIdx(12));
    // The whole text must be a number; digits after a letter do not count, and the answer is null,
    // not an exception.
    EXPECT_EQ(manager_->getBuildBaseSheetByIdx("x12"), nullptr);
    EXPECT_EQ(manager_->getBuildBaseSheetByIdx(13), nullptr);

    // Level 0 is stored but not counted; a gap ends the count; no rows count 0.
    EXPECT_NE(manager_->getBuildLevelSheetIdxAndLevel(12, 0), nullptr);
    EXPECT_EQ(manager_->getConfigBuildingMaxLevel(12), 5);
    // Rows 1, 2 and 4 exist. Counting starts at 1 and stops at the missing 3, so the answer is 2
    // even though level 4 can be looked up.
    EXPECT_EQ(manager_->getConfigBuildingMaxLevel(7), 2);
    EXPECT_EQ(manager_->getConfigBuildingMaxLevel(99), 0);
    // Id 0 trips an assertion, whereas an unknown id such as 99 quietly counts 0. Callers must
    // rule out 0 themselves.
    EXPECT_THROW(manager_->getConfigBuildingMaxLevel(0), harbor::AssertionFailure);

    // One past the last level is an ordinary null result with a log line, not an assertion.
    EXPECT_EQ(manager_->getBuildLevelSheetIdxAndLevel(12, 6), nullptr);
    EXPECT_TRUE(world_.log().contains("getBuildLevelSheetIdxAndLevel return nil idx = 12 level = 6"));

    // Upkeep slots (101, 3), (0, 0), (0, 0): all three stay in the record.
    const auto* level3 = manager_->getBuildLevelSheetIdxAndLevel(12, 3);
    ASSERT_NE(level3, nullptr);
    EXPECT_EQ(level3->getContinualCostMaterialCount(101), 3);
    // A material that is in no slot costs 0, so callers need not test for its presence first.
    EXPECT_EQ(level3->getContinualCostMaterialCount(102), 0);
    EXPECT_EQ(level3->_continualCostMaterialArray.size(), 3u);
}

TEST_F(BuildTables, RecordsAreChainedInFileOrder) {
    files_.packaged("C_build.t1",
                    sheetRow(22, {{1, "1"}}) + sheetRow(22, {{1, "2"}}) + sheetRow(22, {{1, "1"}}));
    manager_->reloadBuildBaseSheet();
    const auto& map = manager_->_buildBaseSheetMap;
    auto first = map.at(1);
    auto second = map.at(2);
    EXPECT_EQ(first->_line, 3);
    EXPECT_EQ(first->_preSheet.lock(), second);
    EXPECT_EQ(second->_nextSheet.lock(), first);
    EXPECT_EQ(first->_nextSheet.lock(), nullptr);
    // The replaced first row is gone; the link to it does not dangle.
    EXPECT_EQ(second->_preSheet.lock(), nullptr);
}

TEST_F(BuildTables, WidthIsChecked) {
    // 22 fields plus 3 make 25, which is no multiple of the 22 columns. The check works on the
    // total for the file, and the message reports both numbers.
    files_.packaged("C_build.t1", sheetRow(22, {}) + "1 2 3");
    EXPECT_THROW(manager_->reloadBuildBaseSheet(), harbor::AssertionFailure);
    EXPECT_TRUE(world_.log().contains("字段总数25 列数 = 22"));
}

using GroundTables = testing_world::SheetManagerFixture<GroundConfigManager>;

TEST_F(GroundTables, GroundsStepsAndRounds) {
    // The rows begin with period, ground, building and x position. They are out of order on
    // purpose, and the fourth repeats period 1, ground 1 with building 13 in place of 10.
    files_.packaged("C_ground.t1",
                    "1 1 10 100 200 1\n1 5 12 0 0 3\n1 2 11 0 0 2\n1 1 13 150.5 250 1\n2 1 20 0 0 1\n");
    std::string steps;
    // Step 5 is left out so that counting ends at 4 and the lookup of step 5 has nothing to find.
    for (int step : {1, 2, 3, 4, 6}) steps += "3 " + std::to_string(step) + " 10 20 2 400 900 npc.png 7\n";
    files_.packaged("C_ground_buy.t1", steps);
    files_.packaged("C_dialog.t1", "7 1 me_1 npc_1 2500\n7 2 me_2 npc_2 7500\n");
    manager_->reloadGroundSheet();
    manager_->reloadGroundBuySheet();
    manager_->reloadGroundDialogSheet();

    // Grounds 1, 2, 5 of period 1 are walked in that order; the later row of (1, 1) replaced the first.
    std::vector<int> walked;
    // The map walks its keys in ascending order, so 1, 5, 2, 1 in the file come out as 1, 2, 5.
    for (const auto& [groundIdx, sheet] : manager_->_groundSheetMap.at(1)) walked.push_back(groundIdx);
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 5}));
    const auto* ground = manager_->getGroundSheetByPeriodAndGroundIdx(1, 1);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->_buildIdx, 13);
    EXPECT_EQ(ground->_posX, 150.5);
    EXPECT_EQ(ground->_line, 4);

    EXPECT_EQ(manager_->getGroundSheetByPeriodAndGroundIdx(1, 3), nullptr);
    EXPECT_TRUE(
        world_.log().contains("getGroundSheetByPeriodAndGroundIdx return nil period = 1 groundIdx = 3"));
    // An unknown period gives null just as an unknown ground does; asking for it needs no check
    // beforehand.
    EXPECT_EQ(manager_->getGroundSheetByPeriodAndGroundIdx(9, 1), nullptr);

    // Steps 1-4 and 6: four merge steps.
    EXPECT_EQ(harbor::countConsecutiveKeys(manager_->_groundBuySheetMap, 3), 4);
    const auto* step = manager_->getGroundBuySheetByGroundIdxAndStepIdx(3, 2);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->_npcPic, "npc.png");
    EXPECT_EQ(step->_dialogId, 7);
    EXPECT_EQ(manager_->getGroundBuySheetByGroundIdxAndStepIdx(3, 5), nullptr);
    EXPECT_TRUE(
        world_.log().contains("getGroundBuySheetByGroundIdxAndStepIdx return nil groundIdx = 3 stepIdx = 5"));

    // A round of 2500 per ten thousand of a step priced 400 costs 100.
    const auto* round = manager_->getGroundDialogSheetByDialogIdxAndStepIdx(step->_dialogId, 1);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->_meDialog, "me_1");
    EXPECT_EQ(round->_npcDialog, "npc_1");
    // The division comes first: 2500 / 10000 = 0.25, times 400 is 100. This works because the
    // field is a floating-point number; with integers the quotient would be 0.
    EXPECT_EQ(round->_moneyPercentPercent / 10000 * step->_mergePrice, 100);
    EXPECT_EQ(harbor::countConsecutiveKeys(manager_->_groundDialogSheetMap, 7), 2);
    EXPECT_EQ(manager_->getGroundDialogSheetByDialogIdxAndStepIdx(7, 3), nullptr);
    EXPECT_TRUE(world_.log().contains(
        "getGroundDialogSheetByDialogIdxAndStepIdx return nil dialogId = 7 dialogStep = 3"));
}

TEST_F(GroundTables, ReadersStartEmptyAgain) {
    files_.packaged("C_ground.t1", "1 1 10 0 0 1\n");
    manager_->reloadGroundSheet();
    files_.packaged("C_ground.t1", "2 4 10 0 0 1\n");
    manager_->reloadGroundSheet();
    // The period itself must be gone, not merely its ground. A reload that added to the old map
    // would leave period 1 behind and serve stale grounds.
    EXPECT_EQ(manager_->_groundSheetMap.count(1), 0u);
    EXPECT_NE(manager_->getGroundSheetByPeriodAndGroundIdx(2, 4), nullptr);
}

}  // namespace
