// Checks the packaged quest, achievement, union and mail tables under res/config: their invariants
// and every reference they make to the other tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/SheetManager/GuildSheetManager.h"
#include "app/SheetManager/MailSheetManager.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "support/PackagedTables.h"

namespace {

using namespace harbor;
using testing_world::ManagerScope;

// Condition types of quests and achievements.
constexpr int kBuilding = 0, kTech = 1, kPeriod = 3, kBagItem = 4, kGotItem = 5, kEmployee = 10;
// The numbers have gaps: 2 and 6 to 9 are not in the set, so a row using one of them is reported
// by expectCondition.
const std::set<int> kConditionTypes = {kBuilding, kTech, kPeriod, kBagItem, kGotItem, kEmployee};

// Lower-case ASCII, digits and underscores, starting with a letter: the shape of the language keys.
bool looksLikeKey(const std::string& text) {
    // One capital, space or non-ASCII byte is enough to make the text plain: mail_3 has the shape
    // of a key, Mail 3 does not. The mail test relies on this to tell keys from text that is shown
    // directly.
    if (text.empty() || text[0] < 'a' || text[0] > 'z') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The numbers of the placeholders "#" + digits in a text.
std::set<int> placeholdersIn(const std::string& text) {
    std::set<int> numbers;
    // The digits after each # are read as far as they go, so "#1 and #12" gives 1 and 12. The set
    // keeps a repeated number once, which the run check of the mail test needs.
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // A # with no digit after it is skipped; without this test std::stoi would get an empty
        // string and throw.
        if (end > at + 1) numbers.insert(std::stoi(text.substr(at + 1, end - at - 1)));
    }
    return numbers;
}

// The quest, union and mail managers over the packaged tables the shared fixture has read.
class PackagedQuestUnionMailTables : public testing_world::PackagedTables {
  protected:
    // The shared fixture and the four manager scopes below are constructed before this body runs,
    // so the managers already exist when their sheets are loaded here.
    PackagedQuestUnionMailTables() {
        guild_->reloadSheet();
        mail_->reloadMailSheet();
        quest_->reloadData();
        union_->reloadUnionSheet();
    }

    // An empty list is itself a problem, so this suits only tables where a reward is required.
    // Just the item ids are checked, not the amounts.
    void expectRewards(const std::vector<ItemPair>& rewards, const std::string& where) {
        expect(!rewards.empty(), where + ": rewards nothing");
        for (const auto& reward : rewards) expectItem(reward._itemId, where);
    }
    // A condition about a building, tech, period or item that exists, with a target that can be
    // reached.
    void expectCondition(int type, int id, double target, const std::string& where) {
        // An unknown type is reported but does not end the check: its id then falls to the last
        // branch and is looked up as an item, so one bad type may give two problems.
        expect(kConditionTypes.count(type) == 1,
               where + ": condition type " + std::to_string(type) + " is unknown");
        // Both types point at a building, but only for kBuilding is the target a level, to be held
        // against the top level. That comparison is made only if the building's sheet is found; a
        // missing building is left to expectBuilding.
        if (type == kBuilding || type == kEmployee) {
            expectBuilding(id, where);
            if (type == kBuilding && build_->getBuildBaseSheetByIdx(id))
                expect(target <= build_->getConfigBuildingMaxLevel(id),
                       where + ": level beyond the building's top level");
        } else if (type == kTech) {
            expect(tech(id) != nullptr, where + ": tech " + std::to_string(id) + " is missing");
        } else if (type == kPeriod) {
            expectPeriod(id, where);
        } else {
            // Both item types, kBagItem and kGotItem, end here.
            expectItem(id, where);
        }
        expect(target > 0, where + ": no target");
    }

    // As members of the derived class these scopes are constructed after those of the shared
    // fixture and destroyed before them, in reverse order.
    ManagerScope<GuildSheetManager> guild_;
    ManagerScope<MailSheetManager> mail_;
    ManagerScope<QuestSheetManager> quest_;
    ManagerScope<UnionSheetManager> union_;
};

TEST_F(PackagedQuestUnionMailTables, MainQuests) {
    const auto* quests = quest_.get();
    expectCounted(quests->_mainQuestSheetMap, "C_quest");
    // A period asking for a step past the end of the line could never be reached: with 40 main
    // quests, a need of 40 passes and 41 is reported.
    for (const auto& [idx, period] : period_->_periodSheetMap)
        expect(period->_needMainQuestStep <= quests->getSumMainQuest(),
               "C_time period " + std::to_string(idx) + ": needs a main quest step beyond the line");
    for (const auto& [id, quest] : quests->_mainQuestSheetMap) {
        const std::string where = "C_quest " + std::to_string(id);
        expectLanguageKey(quest->_name, where);
        expectLanguageKey(quest->_dialogueStr, where);
        expectCondition(quest->_conditionType, quest->_conditionId, quest->target(), where);
        expectRewards(quest->_rewardItemTab, where);
    }
}

TEST_F(PackagedQuestUnionMailTables, DailyQuestsAndTheChest) {
    const auto* quests = quest_.get();
    expectCounted(quests->_dailyQuestSheetTab, "C_daily");
    for (const auto& [id, quest] : quests->_dailyQuestSheetTab) {
        const std::string where = "C_daily " + std::to_string(id);
        expectLanguageKey(quest->_name, where);
        // Daily quests are held only to a positive target here; their condition does not go
        // through expectCondition as those of main quests and achievements do.
        expect(quest->_conditionValue > 0, where + ": no target");
        expectRewards(quest->_rewardItemTab, where);
    }
    // The chest steps are a list in file order, so the checks below compare a box with its
    // position and its neighbour.
    const auto& chest = quests->_sumQuestSheetMap;
    expect(!chest.empty(), "C_daily: no chest steps");
    for (size_t i = 0; i < chest.size(); ++i) {
        const auto& box = *chest[i];
        const std::string where = "C_daily chest step " + std::to_string(i + 1);
        expectLanguageKey(box._name, where);
        // The first reward is the box's icon.
        expectRewards(box._rewardItemTab, where);
        // Positions count from 0 and steps from 1, so the box at index 0 must be step 1.
        expect(box._stepIdx == static_cast<int>(i) + 1, where + ": step number out of file order");
        // The bar is measured against the last box: every box on it counts the same thing, further along.
        expect(box._conditionType == chest.back()->_conditionType, where + ": counts another activity");
        // The values must rise strictly: 20, 40, 40 is reported at the third box. The first box
        // has none before it to compare with.
        if (i > 0)
            expect(box._conditionValue > chest[i - 1]->_conditionValue,
                   where + ": not further than the one before");
    }
}

TEST_F(PackagedQuestUnionMailTables, Achievements) {
    const auto& achievements = quest_->_achievedSheetMap;
    expect(!achievements.empty(), "C_achievement: none");
    // One id holds a list of steps, and each step has its own condition and rewards, so the
    // problem text carries both the id and the step.
    for (const auto& [id, steps] : achievements) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto& step = *steps[i];
            const std::string where =
                "C_achievement " + std::to_string(id) + " step " + std::to_string(i + 1);
            // Claims are recorded by step number and looked up by position.
            expect(step._stepIdx == static_cast<int>(i) + 1, where + ": step number is not its position");
            expectLanguageKey(step._name, where);
            expectCondition(step._conditionType, step._conditionId, step.target(), where);
            expectRewards(step._rewardItemTab, where);
        }
    }
}

TEST_F(PackagedQuestUnionMailTables, UnionLevelsFoundingRanksAndBadges) {
    const auto* unions = union_.get();
    const auto* guild = guild_.get();
    expectCounted(unions->_unionLevelSheetMap, "C_guild");
    for (const auto& [level, sheet] : unions->_unionLevelSheetMap) {
        const std::string where = "C_guild level " + std::to_string(level);
        expectItem(sheet->_unionExpId, where);
        expectDrop(sheet->_signInDropId, where);
        expect(sheet->_maxMemberNum > 0, where + ": no member may join");
    }

    // Both managers read the founding record: one row, so both see the same one.
    const auto& create = unions->getCreateUnionConditionSheet();
    const auto* guildCreate = guild->getGuildCreateSheet();
    // The two managers name the same column differently, _needItemNum here and _needItemCount
    // there, so the fields are compared in pairs. The null test comes first so that nothing is
    // read from a missing sheet.
    expect(guildCreate && guildCreate->_needItemNum == create._needItemCount &&
               guildCreate->_rejoinCD == create._rejoinInCD && guildCreate->_needPeriod == create._needPeriod,
           "C_guild_create: more than one row");
    expectPeriod(create._needPeriod, "C_guild_create");
    expectItem(create._needItemId, "C_guild_create");
    expect(create._needItemCount > 0 && create._maxApplyOtherNum > 0 && create._maxApplyListNum > 0,
           "C_guild_create: a limit is 0");

    // The ranks are asked for by number, so a gap from 1 to 3 shows up as null. The name is read
    // only if the sheet is there.
    for (int rank = 1; rank <= 3; ++rank) {
        const auto* power = unions->getUnionPowerSheet(rank);
        expect(power != nullptr, "C_guild_power: rank " + std::to_string(rank) + " is missing");
        if (power) expectLanguageKey(power->_professionName, "C_guild_power " + std::to_string(rank));
    }
    const auto* leader = unions->getUnionPowerSheet(1);
    // Rank 1 is the leader. A missing row and a row lacking either right give the same problem.
    expect(leader && leader->_applyManger > 0 && leader->_dissolution > 0,
           "C_guild_power: the leader cannot lead");

    expect(unions->getDefaultsFlag() != nullptr, "C_guild_head: no badge open at level 1");
    // The length of the run of level keys serves as the top level: with 10 levels, a badge needing
    // 10 passes and one needing 11 could never open.
    const int topLevel = countConsecutiveKeys(unions->_unionLevelSheetMap);
    for (const auto& [id, flag] : unions->_unionFlagSheetMap)
        expect(flag->_needUnionLevel <= topLevel,
               "C_guild_head " + std::to_string(id) + ": opens at no union level");
}

TEST_F(PackagedQuestUnionMailTables, DonationsRedPacketsAndInvestments) {
    const auto* unions = union_.get();
    // An option without rewards is accepted, which is why the reward items are checked one by one
    // and not through expectRewards, which would report the empty list.
    const auto& donations = unions->getUnionDonateSheetTab();
    expect(!donations.empty(), "C_guild_donate: no option");
    for (const auto& option : donations) {
        const std::string where = "C_guild_donate item " + std::to_string(option->_itemId);
        expectItem(option->_itemId, where);
        expect(option->_itemCount > 0, where + ": donates nothing");
        for (const auto& reward : option->_rewardItemTab) expectItem(reward._itemId, where);
    }

    const auto& packet = unions->getUnionRedPackeSheet();
    expectItem(packet._itemId, "C_guild_config");
    expect(packet._giveLimitCount > 0 && packet._getLimitCount > 0, "C_guild_config: a daily limit is 0");

    // The projects come from the guild manager but the level they need is looked up in the union
    // manager, so this test ties the two sets of tables together.
    const auto& projects = guild_->_guildInvestSheetMap;
    expectCounted(projects, "C_guild_invest");
    for (const auto& [id, project] : projects) {
        const std::string where = "C_guild_invest " + std::to_string(id);
        expectLanguageKey(project->_projectName, where);
        expectLanguageKey(project->_projectDesc, where);
        expectItem(project->_projectMoneyType, where);
        expect(project->_projectMoneyCount > 0 && project->_projectDuration > 0, where + ": invests nothing");
        // The lookup must find the exact level; a number outside the level table gives null.
        expect(unions->getUnionLevelSheet(project->_projectNeedGuildLevel) != nullptr,
               where + ": needs a union level that does not exist");
        expectDrop(project->_projectRewardDropId, where);
    }
}

TEST_F(PackagedQuestUnionMailTables, MailTemplates) {
    const auto& mails = mail_->_mailSheetMap;
    expect(!mails.empty(), "C_mail: no template");
    // The shape of a key is used in two opposite ways: a title of that shape must be found as a
    // language key, while a body of that shape is a problem.
    for (const auto& [id, mail] : mails) {
        const std::string where = "C_mail " + std::to_string(id);
        // A title that looks like a key must be one; plain text is shown as it is.
        if (looksLikeKey(mail->_titleStr)) expectLanguageKey(mail->_titleStr, where);
        // The body is filled before the language lookup, so it is the text itself.
        expect(!looksLikeKey(mail->_contentStr), where + ": the body is a language key");
        // Values fill #1, #2, ... in order: a body uses a run from #1, and #10 would be taken for #1.
        const std::set<int> used = placeholdersIn(mail->_contentStr);
        // The set is sorted and free of repeats, so a smallest number of 1 and a largest equal to
        // the size leave no room for a gap: 1, 2, 3 passes as 3 equals 3, while 1, 3 fails as 3 is
        // not 2. The empty test stands first because begin and rbegin may not be dereferenced on
        // an empty set.
        expect(used.empty() || (*used.begin() == 1 && *used.rbegin() == static_cast<int>(used.size()) &&
                                *used.rbegin() <= 9),
               where + ": placeholders do not run #1, #2, ... up to #9");
    }
}

}  // namespace
