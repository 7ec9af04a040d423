/*
 * Checks how two sheet managers turn whitespace-separated cell files into records, and where the
 * two differ on the same files. The fixture writes one well-formed file of each kind, a test
 * overwrites the ones it is about, and nothing is parsed until a reload is called, so writing has
 * to come before reloading. Both managers read the founding and level files: the guild manager
 * takes the last founding row and asserts on a broken row count, while the union manager takes the
 * first six cells and keeps a short last row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/SheetManager/GuildSheetManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::GuildSheetManager;
using harbor::ItemPair;
using harbor::UnionSheetManager;
using Pairs = std::vector<ItemPair>;

// One well-formed file of each kind; a test replaces what it is about.
const std::map<std::string, std::string> kUnionFiles = {
    {"C_guild_create.t1", "2 1 300 3 20 86400"},
    {"C_guild.t1", "1 401 0 20 1 2 4 7001\n2 401 1000 25 2 3 5 7002"},
    {"C_guild_head.t1", "1 flag_1 1"},
    {"C_guild_donate.t1", "2 1000 401 10 0 0 0 0"},
    {"C_guild_config.t1", "1 5 10"},
    {"C_guild_power.t1", "1 title_1 1 1 1 1 1 1 1 0 1 0 1"},
    {"C_guild_invest.t1", "1 invest_1 2 10000 10 3 1 7101 invest_icon_1 invest_desc_1"},
};

class UnionSheets : public ::testing::Test {
  protected:
    // The defaults are in place before a test body runs, so a test that writes one file still
    // loads a full set.
    UnionSheets() {
        for (const auto& [file, text] : kUnionFiles) files_.packaged(file, text);
    }
    void write(const std::string& file, const std::string& text) { files_.packaged(file, text); }
    void loadBoth() {
        guild_->reloadSheet();
        union_->reloadUnionSheet();
    }

    // Order matters: members are built from the top down, and the files need the world to exist
    // first; destruction runs the other way.
    testing_world::TestWorld world_;
    testing_world::SheetFiles files_{world_};
    testing_world::ManagerScope<GuildSheetManager> guild_;
    testing_world::ManagerScope<UnionSheetManager> union_;
};

TEST_F(UnionSheets, EveryColumnLandsInItsField) {
    // Rights run from 3 to 13 with no repeats, so two swapped columns would show in the comparison
    // below.
    write("C_guild_power.t1", "2 title_2 3 4 5 6 7 8 9 10 11 12 13");
    write("C_guild_donate.t1", "2 1000 401 10 1 5 2 50");
    write("C_guild_config.t1", "7 5 10");
    loadBoth();

    const auto& create = union_->getCreateUnionConditionSheet();
    EXPECT_EQ(create._needPeriod, 2);
    EXPECT_EQ(create._needItemId, 1);
    EXPECT_EQ(create._needItemCount, 300);
    EXPECT_EQ(create._maxApplyOtherNum, 3);
    EXPECT_EQ(create._maxApplyListNum, 20);
    EXPECT_EQ(create._rejoinInCD, 86400);

    const auto* level = union_->getUnionLevelSheet(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_unionExpId, 401);
    EXPECT_EQ(level->_unionExp, 1000);
    EXPECT_EQ(level->_maxMemberNum, 25);
    EXPECT_EQ(level->_maxViceMasterNum, 2);
    EXPECT_EQ(level->_eldersNum, 3);
    EXPECT_EQ(level->_elitesNum, 5);
    EXPECT_EQ(level->_signInDropId, 7002);

    const auto* power = union_->getUnionPowerSheet(2);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->_professionName, "title_2");
    const std::vector<int> rights = {power->_invitOther, power->_applyManger, power->_bCheckApply,
                                     power->_applyLimit, power->_fireMember,  power->_changeTitle,
                                     power->_editNotice, power->_beSilenced,  power->_dissolution,
                                     power->_quitUnion,  power->_changeIcon};
    EXPECT_EQ(rights, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    const auto* flag = union_->getUnionFlagSheet(1);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->_iconStr, "flag_1");
    EXPECT_EQ(flag->_needUnionLevel, 1);

    const auto& donate = *union_->getUnionDonateSheetTab().at(0);
    EXPECT_EQ(donate._itemId, 2);
    EXPECT_EQ(donate._itemCount, 1000);
    // The eight cells are an item with its amount, then three reward pairs.
    EXPECT_EQ(donate._rewardItemTab, (Pairs{{401, 10}, {1, 5}, {2, 50}}));

    // The item id cell fills the amount too: the file has no column of its own for it.
    const auto& packet = union_->getUnionRedPackeSheet();
    EXPECT_EQ(packet._itemId, 7);
    EXPECT_EQ(packet._itemCount, 7);
    EXPECT_EQ(packet._giveLimitCount, 5);
    EXPECT_EQ(packet._getLimitCount, 10);

    const auto* guildLevel = guild_->getGuildSheetByLevel(1);
    ASSERT_NE(guildLevel, nullptr);
    EXPECT_EQ(guildLevel->_expId, 401);
    EXPECT_EQ(guildLevel->_sumExp, 0);
    EXPECT_EQ(guildLevel->_maxMember, 20);
    EXPECT_EQ(guildLevel->_viceLeaderNum, 1);
    EXPECT_EQ(guildLevel->_signInDropId, 7001);

    const auto* invest = guild_->getGuildInvestSheet(1);
    ASSERT_NE(invest, nullptr);
    EXPECT_EQ(invest->_projectName, "invest_1");
    EXPECT_EQ(invest->_projectMoneyType, 2);
    EXPECT_EQ(invest->_projectMoneyCount, 10000);
    EXPECT_EQ(invest->_projectInterest, 10);
    EXPECT_EQ(invest->_projectDuration, 3);
    EXPECT_EQ(invest->_projectNeedGuildLevel, 1);
    EXPECT_EQ(invest->_projectRewardDropId, 7101);
    EXPECT_EQ(invest->_projectIcon, "invest_icon_1");
    EXPECT_EQ(invest->_projectDesc, "invest_desc_1");
}

TEST_F(UnionSheets, FoundingRecordFirstSixTokensAgainstTheLastRow) {
    // Before any load the guild side gives null while the union side gives a zeroed record, so
    // callers of the first must test for null.
    EXPECT_EQ(guild_->getGuildCreateSheet(), nullptr) << "none before the first reload";
    EXPECT_EQ(union_->getCreateUnionConditionSheet()._needItemId, 0) << "an empty record before it";
    // Two whole rows, so neither manager sees a wrong cell count; the amounts 300 and 900 tell
    // which row each one used.
    write("C_guild_create.t1", "2 1 300 3 20 86400\n3 2 900 5 30 3600\n");
    loadBoth();
    EXPECT_EQ(union_->getCreateUnionConditionSheet()._needItemCount, 300);
    ASSERT_NE(guild_->getGuildCreateSheet(), nullptr);
    EXPECT_EQ(guild_->getGuildCreateSheet()->_needItemNum, 900);
    EXPECT_EQ(guild_->getGuildCreateSheet()->_rejoinCD, 3600);
}

TEST_F(UnionSheets, BadgesOpenByLevelInIdOrder) {
    struct Case {
        const char* badges;
        int level;
        std::vector<int> open;
        int defaultFlag;  // 0: none
    };
    // A badge is open when its level is no higher than the union's, and the list comes sorted by
    // id though the file is not: at level 2, file order 3, 1, 5 gives 1, 3, 5. The default does
    // not depend on the level asked: it is badge 3, open at level 1, in the first three cases, and
    // none when the badges need levels 2 and 3.
    const Case cases[] = {
        {"3 f3 1  1 f1 2  5 f5 1", 1, {3, 5}, 3}, {"3 f3 1  1 f1 2  5 f5 1", 2, {1, 3, 5}, 3},
        {"3 f3 1  1 f1 2  5 f5 1", 0, {}, 3},     {"4 f4 2  2 f2 3", 1, {}, 0},
        {"4 f4 2  2 f2 3", 3, {2, 4}, 0},
    };
    for (const auto& c : cases) {
        write("C_guild_head.t1", c.badges);
        // Each reload replaces the earlier badges, or ids from the first file would turn up in the
        // later cases.
        union_->reloadUnionFlagSheet();
        std::vector<int> open;
        for (const auto* flag : union_->getUnionFlagSheetVecByUnionLevel(c.level))
            open.push_back(flag->_flagId);
        EXPECT_EQ(open, c.open) << c.badges << " at " << c.level;
        const auto* flag = union_->getDefaultsFlag();
        EXPECT_EQ(flag ? flag->_flagId : 0, c.defaultFlag) << c.badges;
    }
}

TEST_F(UnionSheets, DonationsInFileOrderEvenWithoutRewards) {
    write("C_guild_donate.t1",
          "201 500 0 0 -1 -1 0 10\n"
          "2 1000 401 10 0 0 0 0\n"
          "1 50 -1 -1 -1 -1 -1 -1\n");
    union_->reloadUnionDonateSheet();
    const auto& options = union_->getUnionDonateSheetTab();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0]->_itemId, 201);
    // Pairs with an id of 0 or -1 are left out even when the amount is 10, as in the last pair of
    // the first row; the donation itself stays.
    EXPECT_TRUE(options[0]->_rewardItemTab.empty());
    EXPECT_EQ(options[1]->_rewardItemTab, (Pairs{{401, 10}}));
    EXPECT_EQ(options[2]->_itemId, 1);
    EXPECT_TRUE(options[2]->_rewardItemTab.empty());
}

TEST_F(UnionSheets, InvestmentListRunsUpToTheFirstGap) {
    std::string text;
    for (int id : {1, 2, 3, 5}) text += std::to_string(id) + " n 2 100 10 3 1 7101 icon desc\n";
    write("C_guild_invest.t1", text);
    guild_->reloadGuildInvestSheet();
    // Keys 1, 2 and 3 count and the gap at 4 ends the run; row 5 is loaded and found by id, yet
    // not counted.
    EXPECT_EQ(harbor::countConsecutiveKeys(guild_->_guildInvestSheetMap), 3);
    EXPECT_NE(guild_->getGuildInvestSheet(5), nullptr);
    EXPECT_EQ(guild_->getGuildInvestSheet(4), nullptr);
}

TEST_F(UnionSheets, RankWithoutRowGivesNone) {
    write("C_guild_power.t1",
          "1 title_1 1 1 1 1 1 1 1 0 1 0 1\n"
          "3 title_3 0 0 0 0 0 0 0 1 0 1 0\n");
    union_->reloadUnionPowerSheet();
    EXPECT_EQ(union_->getUnionPowerSheet(2), nullptr);
    EXPECT_EQ(union_->getUnionPowerSheet(3)->_applyManger, 0);
    EXPECT_EQ(union_->getUnionPowerSheet(1)->_editNotice, 1);
}

TEST_F(UnionSheets, OnlyTheGuildReadersCheckTheRowCount) {
    // One whole level row and four tokens more, in the file both managers read.
    write("C_guild.t1", "1 401 0 20 1 2 4 7001 2 401 1000 25");
    // Twelve cells at eight to a row leave four over, and the guild reader asserts on the
    // remainder.
    EXPECT_EQ(testing_world::assertionMessageOf([&] { guild_->reloadGuildSheet(); }), "assert:读表错误");
    EXPECT_EQ(testing_world::assertionMessageOf([&] { union_->reloadUnionLevelSheet(); }), "");
    ASSERT_EQ(union_->_unionLevelSheetMap.size(), 2u);
    const auto* cut = union_->getUnionLevelSheet(2);
    // The four cells present fill their fields and the missing drop id reads 0, so row 2 is usable
    // for its member limit of 25.
    EXPECT_EQ(cut->_unionExp, 1000);
    EXPECT_EQ(cut->_maxMemberNum, 25);
    EXPECT_EQ(cut->_signInDropId, 0);
    EXPECT_EQ(world_.log().count("C_guild.t1: last row 2 holds 4 of 8 cells, kept without the rest"), 1u);

    struct Case {
        const char* file;
        const char* text;
    };
    // One cell too many for six columns, and nine cells where a row has ten: a surplus and a
    // shortage both assert.
    const Case guildFiles[] = {
        {"C_guild_create.t1", "2 1 300 3 20 86400 3"},
        {"C_guild_invest.t1", "1 n 2 100 10 3 1 7101 icon"},
    };
    for (const auto& c : guildFiles) {
        // Restores the whole set first, so the assertion can come just from the file this case
        // changes; C_guild.t1 was cut short above.
        for (const auto& [file, text] : kUnionFiles) write(file, text);
        write(c.file, c.text);
        EXPECT_EQ(testing_world::assertionMessageOf([&] { guild_->reloadSheet(); }), "assert:读表错误")
            << c.file;
    }
}

TEST_F(UnionSheets, ResetEmptiesEveryHolder) {
    loadBoth();
    union_->reset();
    EXPECT_TRUE(world_.log().contains("UnionSheetManager reset"));
    // The two single records are back to zeros, as before the first load, while the maps and the
    // donation list are empty.
    EXPECT_EQ(union_->getCreateUnionConditionSheet()._needPeriod, 0);
    EXPECT_EQ(union_->getUnionRedPackeSheet()._getLimitCount, 0);
    EXPECT_TRUE(union_->_unionLevelSheetMap.empty());
    EXPECT_TRUE(union_->_unionPowerSheetMap.empty());
    EXPECT_TRUE(union_->_unionFlagSheetMap.empty());
    EXPECT_TRUE(union_->getUnionDonateSheetTab().empty());
    // The guild manager's reset keeps its records.
    guild_->reset();
    EXPECT_NE(guild_->getGuildInvestSheet(1), nullptr);
}

}  // namespace
