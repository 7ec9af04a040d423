/*
 * Checks how the adviser manager turns its sheet files into lookups. A test packages row text
 * through files_, calls the matching reload method on manager_, and then compares what the getters
 * hand back with the columns it wrote. Packaging has to come before the reload, because the reload
 * is what reads the text. Between them the tests pin down the column order of the files, what
 * happens to repeated ids, which cost pairs are dropped, how level caps stop at a gap, and the
 * order of the grouped recruit and odds lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SheetManager/AdviserSheetManager.h"
#include "support/SheetFiles.h"

namespace {

using harbor::AdviserSheetManager;
using harbor::ItemPair;
using testing_world::numberedRow;
using testing_world::sheetRow;

using Pairs = std::vector<ItemPair>;

class AdviserTables : public testing_world::SheetManagerFixture<AdviserSheetManager> {
  protected:
    // Every adviser file with one row, so that reloadSheet finds them all.
    void packageAll() {
        // The map names columns from 1, and a column left out holds its own number. The adviser id
        // is therefore 1 and the star is 7, so a wrong value in a test shows which column was read
        // instead. Text columns need real strings, and 2.5 shows that the property value keeps its
        // fraction.
        files_.packaged("C_manager.t1", numberedRow(11, {{2, "adv_name"},
                                                         {3, "adv_info"},
                                                         {4, "head.png"},
                                                         {5, "half.png"},
                                                         {6, "pic.png"},
                                                         {9, "2.5"}}));
        files_.packaged("C_manager_lvup.t1", numberedRow(4, {{3, "0.5"}}));
        files_.packaged("C_skill.t1", numberedRow(11, {{2, "sk_name"}, {3, "sk.png"}}));
        files_.packaged("C_manager_title.t1", numberedRow(8, {{2, "title_name"}}));
        // Without text columns the plain numbers are enough: this row reads 1 2 3 4.
        files_.packaged("C_manager_compose.t1", numberedRow(4));
        files_.packaged("C_manager_get.t1", numberedRow(12, {{3, "type_name"}, {4, "des"}}));
        files_.packaged("C_manager_drop.t1", numberedRow(3));
        files_.packaged("C_manager_decompose.t1", numberedRow(4));
    }
};

// Depends on the rows of packageAll: an expected number is the number of the column it must come
// from. Moving a column in a reload method makes the matching expectation fail.
TEST_F(AdviserTables, ReloadSheetReadsEveryColumnOfTheEightFilesInOrder) {
    packageAll();
    manager_->reloadSheet();

    // The files read are recovered from the log. The prefix with its space is 20 characters long,
    // so the name starts at index 20 and runs up to the next space.
    std::vector<std::string> read;
    for (const auto& line : world_.log().lines())
        if (line.rfind("getDataSourceString ", 0) == 0)
            read.push_back(line.substr(20, line.find(' ', 20) - 20));
    // Comparing whole vectors checks order as well as presence, and a file read twice would also
    // fail.
    EXPECT_EQ(read,
              (std::vector<std::string>{"C_manager.t1", "C_manager_lvup.t1", "C_skill.t1",
                                        "C_manager_title.t1", "C_manager_compose.t1", "C_manager_get.t1",
                                        "C_manager_drop.t1", "C_manager_decompose.t1"}));

    const auto* adviser = manager_->getAdviserSheetById(1);
    ASSERT_NE(adviser, nullptr);
    EXPECT_EQ(std::vector<std::string>(
                  {adviser->_name, adviser->_infoStr, adviser->_headIcon, adviser->_halfPic, adviser->_pic}),
              (std::vector<std::string>{"adv_name", "adv_info", "head.png", "half.png", "pic.png"}));
    EXPECT_EQ(adviser->_star, 7);
    EXPECT_EQ(adviser->_propertyId, 8);
    EXPECT_EQ(adviser->_propertyValue, 2.5);
    EXPECT_EQ(adviser->_skillId, 10);
    EXPECT_EQ(adviser->_dropRate, 11);

    // Levels are keyed by column 1. The count of 0.5 comes from column 3 and would be lost if it
    // were read as an integer.
    const auto* level = manager_->getAdviserUpgradeSheet(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_needItemId, 2);
    EXPECT_EQ(level->_needItemCount, 0.5);
    EXPECT_EQ(level->_needTitle, 4);

    // A skill record needs two keys, the skill id from column 1 and the level from column 4, hence
    // the arguments 1 and 4. Columns 5 to 8 form the two cost pairs.
    const auto* skill = manager_->getSkillSheet(1, 4);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->_skillName, "sk_name");
    EXPECT_EQ(skill->_skillIcon, "sk.png");
    EXPECT_EQ(skill->_upgradeCostItemTab, (Pairs{{5, 6}, {7, 8}}));
    EXPECT_EQ(skill->_upgradeNeedAdviserLevel, 9);
    EXPECT_EQ(skill->_propertyId, 10);
    EXPECT_EQ(skill->_propertyValue, 11);

    // The title file's order: id, name, copies, two cost pairs, extra ability.
    const auto* title = manager_->getTitleSheet(1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->_titleName, "title_name");
    EXPECT_EQ(title->_costSelfCount, 3);
    EXPECT_EQ(title->_upgradeCostItemTab, (Pairs{{4, 5}, {6, 7}}));
    EXPECT_EQ(title->_extraAddProperty, 8);

    const auto* compose = manager_->getComposeSheet(1);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(std::vector<int>({compose->_needCount, compose->_star, compose->_adviserId}),
              (std::vector<int>{2, 3, 4}));

    const auto* recruit = manager_->getRecruitSheetByOptainId(1);
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(recruit->_type, 2);
    EXPECT_EQ(recruit->_typeName, "type_name");
    EXPECT_EQ(recruit->_desStr, "des");
    // The fields mix integers and doubles, so they are widened to double to be compared in one go.
    // The expected values 5 to 12 are columns 5 to 12 in file order.
    EXPECT_EQ(std::vector<double>({double(recruit->_count), recruit->_freeCD, double(recruit->_costItemId),
                                   recruit->_costItemCount, double(recruit->_costItemShopId),
                                   double(recruit->_oddsSheetMapId), double(recruit->_extraRewardId),
                                   recruit->_extraRewardCount}),
              (std::vector<double>{5, 6, 7, 8, 9, 10, 11, 12}));

    // Odds are grouped under the recruit type in column 1, so the lookup gives a list even when
    // the file has a single row.
    const auto* odds = manager_->getOddsSheetVec(1);
    ASSERT_NE(odds, nullptr);
    ASSERT_EQ(odds->size(), 1u);
    EXPECT_EQ(odds->front()->_star, 2);
    EXPECT_EQ(odds->front()->_odds, 3);

    const auto* decompose = manager_->getDecomposeSheet(1);
    ASSERT_NE(decompose, nullptr);
    EXPECT_EQ(decompose->_rewardTab, (Pairs{{2, 3}}));
    EXPECT_EQ(decompose->_returnRate, 4);
}

// The lookup by id and the id list treat a repeat differently. With rows 12, 5, 12 the lookup
// holds one record for 12, the later one, while the list gains an entry per row.
TEST_F(AdviserTables, RepeatedAdviserIdKeepsTheLaterRowAndStandsTwiceInTheList) {
    files_.packaged("C_manager.t1", sheetRow(11, {{1, "12"}, {2, "first"}}) +
                                        sheetRow(11, {{1, "5"}, {2, "five"}}) +
                                        sheetRow(11, {{1, "12"}, {2, "second"}}));
    manager_->reloadAdviserSheet();

    EXPECT_EQ(manager_->getAdviserSheetById(12)->_name, "second");
    // Comparing pointers shows that the text and number lookups reach the same record, not two
    // equal ones.
    EXPECT_EQ(manager_->getAdviserSheetById("12"), manager_->getAdviserSheetById(12));
    std::vector<int> ids = manager_->getAllAdviserIdTab();
    EXPECT_EQ(ids, (std::vector<int>{12, 5, 12}));
    // The caller's copy is its own to sort.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(manager_->getAllAdviserIdTab(), (std::vector<int>{12, 5, 12}));

    // Only this lookup logs its misses, with the whole catalogue.
    world_.log().clear();
    EXPECT_EQ(manager_->getAdviserSheetById(7), nullptr);
    EXPECT_EQ(manager_->getAdviserSheetById("x"), nullptr);
    // One miss came through the number lookup and one through the text lookup, so both must log.
    EXPECT_EQ(world_.log().count("==========wrong=========="), 2u);
    EXPECT_TRUE(world_.log().contains("5 five"));
    EXPECT_TRUE(world_.log().contains("12 second"));
}

// A pair counts only when its item id and its amount are both above zero. Skills and titles get
// the same pairs, so the two reload methods have to agree on the rule.
TEST_F(AdviserTables, CostPairsOfSkillsAndTitlesKeepOnlyPositivePairs) {
    struct Case {
        const char* first;
        const char* second;
        Pairs expected;
    };
    // The first case drops a zero pair and a negative id. The second and third drop one side only,
    // so an empty first pair must not hide the second. The last has valid ids, 31 and 32, but
    // amounts of 0 and -2, so nothing remains.
    const Case cases[] = {
        {"0 0", "-1 5", {}},        {"31 10", "0 0", {{31, 10}}},
        {"0 0", "32 5", {{32, 5}}}, {"31 10", "32 5", {{31, 10}, {32, 5}}},
        {"31 0", "32 -2", {}},
    };
    std::string skills;
    std::string titles;
    int level = 1;
    for (const auto& c : cases) {
        std::string pairs = std::string(c.first) + " " + c.second;
        // All skill rows share id 4 and differ by level, which puts case i at level i + 1. The
        // titles have no second key, so there the same number serves as the id.
        skills += "4 sk sk.png " + std::to_string(level) + " " + pairs + " 1 12 100\n";
        titles += std::to_string(level) + " t 1 " + pairs + " 0\n";
        ++level;
    }
    files_.packaged("C_skill.t1", skills);
    files_.packaged("C_manager_title.t1", titles);
    // A dismissal reward is kept whatever its values.
    files_.packaged("C_manager_decompose.t1", "1 0 0 0\n");
    manager_->reloadAdviserSkillSheet();
    manager_->reloadAdviserTitleSheet();
    manager_->reloadDecomposeSheet();

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(manager_->getSkillSheet(4, i + 1)->_upgradeCostItemTab, cases[i].expected) << i;
        EXPECT_EQ(manager_->getTitleSheet(i + 1)->_upgradeCostItemTab, cases[i].expected) << i;
    }
    // A known skill at an unknown level and an unknown skill both give null.
    EXPECT_EQ(manager_->getSkillSheet(4, 99), nullptr);
    EXPECT_EQ(manager_->getSkillSheet(5, 1), nullptr);
    EXPECT_EQ(manager_->getDecomposeSheet(1)->_rewardTab, (Pairs{{0, 0}}));
}

// The walk starts at level 1 and ends before the first level without a row. A title's cap is the
// last walked level that asks for that title, or 0 if there is none, and the sum level is the last
// level walked.
TEST_F(AdviserTables, LevelCapsWalkUpToTheFirstMissingLevel) {
    struct Range {
        int from, to, title;
    };
    struct Case {
        std::vector<Range> rows;
        std::vector<int> capOfTitle;  // caps of titles 1, 2, 3
        int sumLevel;
    };
    // In the second case level 11 is absent, so the walk ends at 10 and title 2 stays at 0 despite
    // its rows 12 to 20. The third has no level 1, so everything is 0. In the fourth title 1
    // returns after level 6 and its cap moves from 5 to 9, while title 3 keeps 6.
    const Case cases[] = {
        {{{1, 20, 1}, {21, 40, 2}}, {20, 40, 0}, 40},
        {{{1, 10, 1}, {12, 20, 2}}, {10, 0, 0}, 10},
        {{{2, 20, 1}}, {0, 0, 0}, 0},
        {{{1, 5, 1}, {6, 6, 3}, {7, 9, 1}}, {9, 0, 6}, 9},
        {{}, {0, 0, 0}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string rows;
        for (const auto& range : cases[i].rows)
            for (int level = range.from; level <= range.to; ++level)
                rows += std::to_string(level) + " 2 100 " + std::to_string(range.title) + "\n";
        files_.packaged("C_manager_lvup.t1", rows.empty() ? " " : rows);
        // Each reload has to discard the rows of the case before. If levels 11 to 40 of the first
        // case survived, the second would give 40 instead of 10.
        manager_->reloadAdviserUpgradeSheet();
        for (int title = 1; title <= 3; ++title)
            EXPECT_EQ(manager_->getAdviserMaxLevelByTitle(title), cases[i].capOfTitle[title - 1])
                << i << " " << title;
        EXPECT_EQ(manager_->getAdviserSumLevel(), cases[i].sumLevel) << i;
    }
    // Beyond the gap a row is still found by its level.
    files_.packaged("C_manager_lvup.t1", "1 2 100 1\n3 2 100 1\n");
    manager_->reloadAdviserUpgradeSheet();
    EXPECT_NE(manager_->getAdviserUpgradeSheet(3), nullptr);
    EXPECT_EQ(manager_->getAdviserUpgradeSheet(2), nullptr);
}

// Types come out in ascending order although type 2 stands first in the file, while the options
// within a type keep file order. A repeated option id stays in the list twice.
TEST_F(AdviserTables, RecruitListsByTypeInFileOrder) {
    files_.packaged("C_manager_get.t1",
                    sheetRow(12, {{1, "11"}, {2, "2"}}) + sheetRow(12, {{1, "12"}, {2, "1"}}) +
                        sheetRow(12, {{1, "13"}, {2, "2"}}) + sheetRow(12, {{1, "11"}, {2, "2"}, {5, "10"}}));
    // The rows of type 1 are split by one of type 2, so grouping must not rely on neighbouring
    // rows.
    files_.packaged("C_manager_drop.t1", "1 3 600\n2 4 100\n1 4 300\n");
    manager_->reloadAdviserRecruitSheet();
    manager_->reloadRecruitOddsSheet();

    std::vector<int> types;
    std::vector<std::vector<int>> options;
    for (const auto& [type, list] : manager_->getRecruitSheetMap()) {
        types.push_back(type);
        options.emplace_back();
        for (const auto& sheet : list) options.back().push_back(sheet->_optainId);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 2}));
    EXPECT_EQ(options, (std::vector<std::vector<int>>{{12}, {11, 13, 11}}));
    // The repeated option id: the index and the list share the later record.
    EXPECT_EQ(manager_->getRecruitSheetByOptainId(11)->_count, 10);
    // The list holds smart pointers and the lookup returns a plain one, so get() is needed to
    // compare identity.
    EXPECT_EQ(manager_->getRecruitSheetVecByType(2)->back().get(), manager_->getRecruitSheetByOptainId(11));
    EXPECT_EQ(manager_->getRecruitSheetVecByType(3), nullptr);

    std::vector<int> stars;
    for (const auto& sheet : *manager_->getOddsSheetVec(1)) stars.push_back(sheet->_star);
    EXPECT_EQ(stars, (std::vector<int>{3, 4}));
    EXPECT_EQ(manager_->getOddsSheetVec(3), nullptr);
}

}  // namespace
