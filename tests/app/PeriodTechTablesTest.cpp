/*
 * Checks how the period, system-opening, tech and language sheets are parsed and looked up,
 * without a game scene. The tests write small sheets into a test world, make the manager read
 * them, and compare records, pointers and log lines. The texts come from the tech manager, so the
 * system-opening tests load that manager as well to get translated names. A sheet has to be
 * packaged before the call that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::PeriodConfigManager;
using harbor::SystemOpenSheetManager;
using harbor::TechConfigManager;
using testing_world::ManagerScope;

TEST(PeriodSheet, IdListsOfTheSpecCells) {
    struct Case {
        const char* spec;
        std::vector<int> ids;
    };
    // Pieces between the bars that are empty or not a number are dropped without ending the parse:
    // "5|x|6" still yields the 6.
    const Case cases[] = {
        {"101|102|103", {101, 102, 103}},
        {"101||102|", {101, 102}},
        {"|", {}},
        {"|7", {7}},
        {"5|x|6", {5, 6}},
        {"42", {42}},
    };
    for (const auto& c : cases) EXPECT_EQ(harbor::PeriodSheet::parseIdList(c.spec), c.ids) << c.spec;
}

TEST(PeriodConfigManager, PeriodsByNumberAndText) {
    testing_world::TestWorld world;
    testing_world::SheetFiles files(world);
    files.packaged("C_time.t1",
                   "1 time_1 3 1|2 | 901 3600\n2 time_2 8 3|4 11|12 902 7200.5\n3 time_3 12 | | 903 0\n5 "
                   "time_5 0 | | 905 0\n");
    ManagerScope<PeriodConfigManager> manager;
    manager->reloadPeriodSheet();
    // The table has four rows, but the expected sum is 3: ids 1 to 3 run without a gap, and 5
    // stands after the missing 4.
    EXPECT_EQ(manager->getSumPeriod(), 3);
    const auto* period = manager->getPeriodSheetByIdx("2");
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period, manager->getPeriodSheetByIdx(2));
    EXPECT_EQ(period->_name, "time_2");
    EXPECT_EQ(period->_needMainQuestStep, 8);
    EXPECT_EQ(period->_upgradeToNextPeriodBuildingArray, (std::vector<int>{3, 4}));
    EXPECT_EQ(period->_upgradeToNextPeriodTechArray, (std::vector<int>{11, 12}));
    EXPECT_EQ(period->_upgradeToNextPeriodTechSpec, "11|12");
    EXPECT_EQ(period->_periodReward, 902);
    EXPECT_EQ(period->_offlineDuration, 7200.5);
    EXPECT_TRUE(manager->getPeriodSheetByIdx(1)->_upgradeToNextPeriodTechArray.empty());
    EXPECT_EQ(manager->getPeriodSheetByIdx(4), nullptr);
}

class SystemOpening : public testing_world::SheetManagerFixture<SystemOpenSheetManager> {
  protected:
    SystemOpening() {
        files_.packaged("C_system_open.t1",
                        "40 sys_union 1 3 tips\n50 sys_shop 2 9 tips\n10 sys_city 1 1 tips\n");
        files_.packaged("C_language.t1", "sys_union 商会\n");
        manager_->reloadSystemOpenSheet();
        language_->reloadLanguage();
        // The lambda reads period_ when it is called, so a test changes the player's period by
        // assigning the field.
        SystemOpenSheetManager::setPlayerPeriodSource([this] { return period_; });
    }
    // The source is set through a static function and its lambda holds this fixture's address.
    // Left in place, it would let a later call read a destroyed object.
    ~SystemOpening() override { SystemOpenSheetManager::setPlayerPeriodSource(nullptr); }

    ManagerScope<TechConfigManager> language_;
    int period_ = 1;
};

TEST_F(SystemOpening, TipsByPeriod) {
    struct Case {
        int systemType;
        int period;
        std::optional<std::string> tips;
    };
    // System 40 asks for period 3, so there is a tip at 2 and none from 3 on. System 50 has 9 in
    // the same column but 2 instead of 1 in the column before, and gives no period tip even at
    // period 1. An unknown type such as 99 gives none either.
    const Case cases[] = {
        {40, 2, "【商会】 需要时代3开放"},
        {40, 3, std::nullopt},
        {40, 4, std::nullopt},
        {50, 1, std::nullopt},
        {10, 1, std::nullopt},
        {99, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        period_ = c.period;
        EXPECT_EQ(manager_->getSystemOpenTips(c.systemType), c.tips) << c.systemType << " at " << c.period;
    }
}

TEST_F(SystemOpening, LookupAndReset) {
    ASSERT_NE(manager_->getSystemOpenSheetByType(50), nullptr);
    EXPECT_EQ(manager_->getSystemOpenSheetByType(50)->_helpTips, "tips");
    EXPECT_EQ(manager_->getSystemOpenSheetByType(99), nullptr);
    EXPECT_TRUE(world_.log().contains("no sush systemType\t99"));
    manager_->reset();
    EXPECT_TRUE(manager_->_systemOpenSheetMap.empty());
    EXPECT_TRUE(world_.log().contains("SystemOpenSheetManager reset"));
}

using TechTable = testing_world::SheetManagerFixture<TechConfigManager>;

TEST_F(TechTable, ReadOnFirstLookupOnly) {
    files_.packaged("C_tech.t1", "11 t_11 d_11 t.png 0 60 2 500 0 0 101 -1 1 3 500 1 20\n");
    // Listing by period does not load the sheet, so it gives null although the file holds a period
    // 1 tech. The id lookup that follows triggers the single read.
    EXPECT_EQ(manager_->getAllTechSheetByTime(1), nullptr);
    const auto* tech = manager_->getTechSheetById("11");
    ASSERT_NE(tech, nullptr);
    EXPECT_EQ(manager_->getTechSheetById(11), tech);
    EXPECT_EQ(world_.log().count("getDataSourceString C_tech.t1"), 1u);
    // Of the pairs (2, 500), (0, 0), (101, -1) only the first is a cost.
    EXPECT_EQ(tech->_needItemTab, (std::vector<harbor::ItemPair>{{2, 500}}));
    EXPECT_EQ(tech->_timeLimit, 1);
    EXPECT_EQ(tech->_connectedBuildId, 3);
    EXPECT_EQ(tech->_addition, 500);
    EXPECT_EQ(tech->_speedUpCostItemId, 1);
    EXPECT_EQ(tech->_speedUpCostItemCount, 20);
    EXPECT_EQ(manager_->getTechSheetById(12), nullptr);
}

TEST_F(TechTable, PeriodListsKeepEveryRowInFileOrder) {
    files_.packaged("C_tech.t1",
                    "11 a d p 0 60 0 0 0 0 0 0 1 3 500 1 20\n"
                    "12 b d p 11 60 0 0 0 0 0 0 2 3 500 1 20\n"
                    "11 c d p 0 90 0 0 0 0 0 0 1 3 500 1 20\n"
                    "13 e d p 0 60 0 0 0 0 0 0 1 3 500 1 20\n");
    manager_->reloadTechSheet();
    const auto* period1 = manager_->getAllTechSheetByTime(1);
    ASSERT_NE(period1, nullptr);
    std::vector<std::string> names;
    for (const auto& tech : *period1) names.push_back(tech->_name);
    // Rows a and c share id 11. Both stay in the list, with c at index 1, and b is absent because
    // it belongs to period 2.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "e"}));
    // The id map keeps the later row, and it is the very record the list holds.
    EXPECT_EQ(manager_->getTechSheetById(11), (*period1)[1].get());
    EXPECT_EQ(manager_->getAllTechSheetByTime(3), nullptr);
}

TEST_F(TechTable, LanguageTexts) {
    EXPECT_EQ(manager_->getStringByKey("k_before"), "k_before");
    // In a text, a bar becomes a space and the two characters \n become a line break. Other
    // escapes stay: \t is kept as written, and in \\n the first backslash survives before the
    // break. The ideographic space (E3 80 80) does not separate key from text. The last line has a
    // key alone, which is logged and reads back as the key, just like a missing one.
    files_.packaged(
        "C_language.t1",
        "hello Hello|world\\nagain\npath a\\tb\\\\n\nsame first\nsame second\n城市 城市\xE3\x80\x80名\nlast");
    manager_->reloadLanguage();
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"hello", "Hello world\nagain"}, {"path", "a\\tb\\\n"},  {"same", "second"},
        {"城市", "城市\xE3\x80\x80名"},  {"missing", "missing"}, {"last", "last"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager_->getStringByKey(c.key), c.text) << c.key;
    EXPECT_TRUE(world_.log().contains("C_language.t1: key last has no text"));
}

}  // namespace
