/*
 * Checks how the three quest tables are read into the sheet manager and how a condition's target
 * is worked out. Most tests pass table text to `load`, which packages all three files and reloads,
 * and then look at the manager's maps and lists. Tables that a test doesn't care about get one
 * minimal valid row. The last test needs no files and works on plain records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConfigSheet/QuestCondition.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::ItemPair;
using harbor::QuestSheetManager;
using Pairs = std::vector<ItemPair>;

// The members depend on their order: the file helper is built on the world, and the manager scope
// comes last, so it is also the first to be destroyed.
class QuestSheets : public ::testing::Test {
  protected:
    // Writes the three files and reads them through reloadData.
    void load(const std::string& quest, const std::string& daily, const std::string& achievement) {
        files_.packaged("C_quest.t1", quest);
        files_.packaged("C_daily.t1", daily);
        files_.packaged("C_achievement.t1", achievement);
        quests_->reloadData();
    }

    testing_world::TestWorld world_;
    testing_world::SheetFiles files_{world_};
    testing_world::ManagerScope<QuestSheetManager> quests_;
};

// The three formats differ: a main quest has no step, a daily row has no condition id, and an
// achievement has both but no dialogue. Distinct values per column make a shifted read show up in
// some field.
TEST_F(QuestSheets, EveryColumnLandsInItsField) {
    load("1 q_build 0 1001 3 2 500 1 20 dlg_1\n", "1 d_harvest 2 4 30.5 2 100 0 0\n",
         "7 a_period 1 3 2 0 1 50 0 0\n");

    const auto* main = quests_->getMainQuestSheetById(1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->_questId, 1);
    EXPECT_EQ(main->_name, "q_build");
    EXPECT_EQ(main->_conditionType, 0);
    EXPECT_EQ(main->_conditionId, 1001);
    EXPECT_EQ(main->_conditionValue, 3);
    EXPECT_EQ(main->_rewardItemTab, (Pairs{{2, 500}, {1, 20}}));
    EXPECT_EQ(main->_dialogueStr, "dlg_1");

    // The daily map is keyed by quest id, so the row is found under 1 although its step is 2.
    const auto& daily = *quests_->getAllDailyQuestSheetMap().at(1);
    EXPECT_EQ(daily._name, "d_harvest");
    EXPECT_EQ(daily._stepIdx, 2);
    EXPECT_EQ(daily._conditionType, 4);
    EXPECT_EQ(daily._conditionValue, 30.5);
    EXPECT_EQ(daily._rewardItemTab, (Pairs{{2, 100}}));

    const auto& step = *quests_->getAchievedSheetMap().at(7).at(0);
    EXPECT_EQ(step._achievedId, 7);
    EXPECT_EQ(step._name, "a_period");
    EXPECT_EQ(step._stepIdx, 1);
    EXPECT_EQ(step._conditionType, 3);
    EXPECT_EQ(step._conditionId, 2);
    // The period row keeps its 0 as read, although the effective target is the condition id 2.
    EXPECT_EQ(step._conditionValue, 0);
    EXPECT_EQ(step._rewardItemTab, (Pairs{{1, 50}}));
}

// A pair counts only if both numbers are above zero. A dropped pair leaves no hole: "0 500 1 20"
// gives one reward, {1, 20}, in first place. Counts may be fractions, so 0.5 is kept.
TEST_F(QuestSheets, RewardPairsNeedIdAndCountAboveZero) {
    struct Case {
        const char* rewards;
        Pairs expected;
    };
    const Case cases[] = {
        {"2 500 1 20", {{2, 500}, {1, 20}}}, {"0 500 1 20", {{1, 20}}},   {"2 0 1 20", {{1, 20}}},
        {"-1 -1 1 20", {{1, 20}}},           {"2 500 -1 -1", {{2, 500}}}, {"0 0 -1 -1", {}},
        {"101 0.5 0 0", {{101, 0.5}}},
    };
    std::string quest;
    // Each case becomes one main quest, numbered from 1 because ids start there, and all are read
    // in one load. Case i is therefore looked up as quest i + 1.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        quest += std::to_string(i + 1) + " q 0 1 1 " + cases[i].rewards + " d\n";
    load(quest, "1 d 1 4 1 2 1 0 0", "1 a 1 0 1 1 0 0 0 0");
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(quests_->getMainQuestSheetById(i + 1)->_rewardItemTab, cases[i].expected)
            << cases[i].rewards;
}

// Ids 1 and 2 are followed by 4, so the line counts 2 quests, yet 4 can still be fetched by id.
// Ids without a row, including 0, give nullptr. Of the two rows for id 5 the later one replaces
// the first.
TEST_F(QuestSheets, MainQuestLineCountsUpToTheFirstGapAndTheLastRowWins) {
    load(
        "1 q1 0 1 1 0 0 0 0 d\n"
        "2 q2 0 1 1 0 0 0 0 d\n"
        "4 q4 0 1 1 0 0 0 0 d\n"
        "5 first 0 1 1 0 0 0 0 d\n"
        "5 second 0 1 1 0 0 0 0 d\n",
        "1 d 1 4 1 2 1 0 0", "1 a 1 0 1 1 0 0 0 0");
    EXPECT_EQ(quests_->getSumMainQuest(), 2);
    EXPECT_NE(quests_->getMainQuestSheetById(4), nullptr);
    EXPECT_EQ(quests_->getMainQuestSheetById(3), nullptr);
    EXPECT_EQ(quests_->getMainQuestSheetById(0), nullptr);
    EXPECT_EQ(quests_->getMainQuestSheetById(5)->_name, "second");
}

// Rows with id 99 go to a list of their own, even when they stand between ordinary quests. In the
// daily map they would share one key and overwrite each other. The type here is 7, not the one the
// screen tests use, so the id is what separates them.
TEST_F(QuestSheets, ChestStepsStayApartInFileOrder) {
    load("1 q 0 1 1 0 0 0 0 d",
         "1 d1 1 4 10 2 100 0 0\n"
         "99 box 1 7 20 1 5 0 0\n"
         "2 d2 1 5 3 2 100 0 0\n"
         "99 box 2 7 50 101 10 0 0\n"
         "99 box 3 7 100 201 10 1 5\n",
         "1 a 1 0 1 1 0 0 0 0");
    const auto& daily = quests_->getAllDailyQuestSheetMap();
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily.count(99), 0u);
    EXPECT_EQ(daily.at(2)->_name, "d2");

    const auto& chest = quests_->getSumQuestSheetTab();
    ASSERT_EQ(chest.size(), 3u);
    std::vector<int> steps;
    for (const auto& box : chest) steps.push_back(box->_stepIdx);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(chest.back()->_conditionValue, 100) << "the last box is the full bar";
    EXPECT_EQ(chest.front()->_rewardItemTab.front(), (ItemPair{1, 5})) << "the box icon";
}

// Rows of two achievements alternate in the file. Each step is added to the list of its own id, so
// achievement 2 ends up with b1, b2, b3 even though it comes first and 1 stands in between.
TEST_F(QuestSheets, InterleavedAchievementsKeepTheirOwnStepsInFileOrder) {
    load("1 q 0 1 1 0 0 0 0 d", "1 d 1 4 1 2 1 0 0",
         "2 b1 1 0 1 1 0 0 0 0\n"
         "1 a1 1 0 1 1 0 0 0 0\n"
         "2 b2 2 0 1 2 0 0 0 0\n"
         "1 a2 2 0 1 2 0 0 0 0\n"
         "2 b3 3 0 1 3 0 0 0 0\n");
    auto names = [&](int id) {
        std::vector<std::string> out;
        for (const auto& step : quests_->getAchievedSheetMap().at(id)) out.push_back(step->_name);
        return out;
    };
    EXPECT_EQ(quests_->getAchievedSheetMap().size(), 2u);
    EXPECT_EQ(names(1), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(names(2), (std::vector<std::string>{"b1", "b2", "b3"}));
}

// A daily row has 9 cells, so 18 tokens are two full rows and 20 leave two over, which raises the
// assertion. Main quest rows have 10: 20 pass and 15 don't. Achievements accept 25 tokens, two and
// a half rows, without one.
TEST_F(QuestSheets, RowCountCheckOnQuestAndDailyOnly) {
    struct Case {
        const char* file;
        int tokens;
        const char* expected;
    };
    const Case cases[] = {
        {"C_daily.t1", 20, "assert:读表错误"}, {"C_daily.t1", 18, ""},
        {"C_quest.t1", 15, "assert:读表错误"}, {"C_quest.t1", 20, ""},
        {"C_achievement.t1", 25, ""},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.tokens; ++i) text += "1 ";
        // All three files are written anew in each pass before the case's own text replaces one of
        // them. Otherwise the broken table of an earlier case would still be there and could raise
        // the assertion in place of this one.
        files_.packaged("C_quest.t1", "1 q 0 1 1 0 0 0 0 d");
        files_.packaged("C_daily.t1", "1 d 1 4 1 2 1 0 0");
        files_.packaged("C_achievement.t1", "1 a 1 0 1 1 0 0 0 0");
        files_.packaged(c.file, text);
        EXPECT_EQ(testing_world::assertionMessageOf([&] { quests_->reloadData(); }), c.expected)
            << c.file << " " << c.tokens;
    }
}

// The second row ends after the condition id, its fifth cell. The row still counts as a step; the
// missing target reads as 0 and the rewards stay empty. One log line reports the cut.
TEST_F(QuestSheets, AchievementRowCutShortIsKeptAsFarAsItGoes) {
    load("1 q 0 1 1 0 0 0 0 d", "1 d 1 4 1 2 1 0 0",
         "1 a1 1 0 1 1 0 0 0 0\n"
         "1 a2 2 0 1");
    const auto& steps = quests_->getAchievedSheetMap().at(1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1]->_name, "a2");
    EXPECT_EQ(steps[1]->_conditionId, 1);
    EXPECT_EQ(steps[1]->_conditionValue, 0);
    EXPECT_TRUE(steps[1]->_rewardItemTab.empty());
    EXPECT_EQ(world_.log().count("C_achievement.t1: last row 2 holds 5 of 10 cells, kept without the rest"), 1u);
}

// The second load is smaller and uses other ids, so leftovers would show: a merged daily map would
// hold 2 quests, the box list would keep its entry, and achievement 2 would have two steps instead
// of one.
TEST_F(QuestSheets, ReloadReplacesEveryHolder) {
    load("1 old 0 1 1 0 0 0 0 d\n2 old 0 1 1 0 0 0 0 d", "1 d 1 4 1 2 1 0 0\n99 box 1 7 1 1 1 0 0",
         "1 a 1 0 1 1 0 0 0 0\n2 b 1 0 1 1 0 0 0 0");
    load("1 new 0 1 1 0 0 0 0 d", "3 d 1 4 1 2 1 0 0", "2 c 1 0 1 1 0 0 0 0");
    EXPECT_EQ(quests_->getSumMainQuest(), 1);
    EXPECT_EQ(quests_->getMainQuestSheetById(1)->_name, "new");
    EXPECT_EQ(quests_->getAllDailyQuestSheetMap().size(), 1u);
    EXPECT_TRUE(quests_->getSumQuestSheetTab().empty());
    ASSERT_EQ(quests_->getAchievedSheetMap().size(), 1u);
    EXPECT_EQ(quests_->getAchievedSheetMap().at(2).size(), 1u);
}

// For a period condition the target is the condition id and the value is ignored: id 3 with value
// 99 gives 3. Every other type listed uses the value, fractions included. Main quests and
// achievements are filled alike, since both must follow the same rule.
TEST(QuestCondition, PeriodConditionsTargetThePeriod) {
    struct Case {
        int type;
        int id;
        double value;
        double target;
    };
    const Case cases[] = {
        {harbor::EMainQuestType::Quest_Period, 2, 0, 2},
        {harbor::EMainQuestType::Quest_Period, 3, 99, 3},
        {0, 1001, 5, 5},
        {1, 3001, 1, 1},
        {4, 101, 2.5, 2.5},
    };
    for (const auto& c : cases) {
        harbor::MainQuestSheet quest;
        quest._conditionType = c.type;
        quest._conditionId = c.id;
        quest._conditionValue = c.value;
        harbor::AchievedSheet step;
        step._conditionType = c.type;
        step._conditionId = c.id;
        step._conditionValue = c.value;
        EXPECT_EQ(quest.target(), c.target) << c.type;
        EXPECT_EQ(step.target(), c.target) << c.type;
        EXPECT_EQ(quest._conditionValue, c.value) << "the record stays as read";
    }
}

}  // namespace
