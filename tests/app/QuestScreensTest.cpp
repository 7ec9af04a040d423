/*
 * Drives the daily and achievement pages and the main quest popup through a running test world,
 * from table text and login data to the widgets drawn. A test first shapes the packaged tables and
 * the shared `snapshot`, then opens a screen with openTasks or openQuest, which start the world
 * from that snapshot. From there on, input arrives as taps and delivered server messages. Results
 * are read from the live layer objects, the recorded requests, the toasts and the list of
 * presented layers. Data setup comes before the opening call in each test, and row helpers are
 * called again after a message that redraws the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/NumberText.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/UI/Layers/AchievedLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/Cell_Achieved.h"
#include "app/UI/Layers/Cell_Quest.h"
#include "app/UI/Layers/Cell_TaskBox.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/MainQuestLayer.h"
#include "app/UI/Layers/QuestAndAchievedLayer.h"
#include "app/UI/Layers/QuestLayer.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using Json = nlohmann::ordered_json;
using testing_world::sheetRow;

// A daily row: quest id, step, condition type, target, rewards.
std::string dailyRow(int questId, int step, int type, double target,
                     std::vector<std::pair<int, int>> rewards) {
    std::string row = std::to_string(questId) + " daily_" + std::to_string(questId) + "_" +
                      std::to_string(step) + " " + std::to_string(step) + " " + std::to_string(type) + " " +
                      numberText(target);
    // Pads or cuts the list to exactly two pairs, because a daily row has a fixed nine cells. A
    // single reward {1, 50} is written as "1 50 0 0", and a third reward would be dropped.
    rewards.resize(2, {0, 0});
    for (auto [id, count] : rewards) row += " " + std::to_string(id) + " " + std::to_string(count);
    return row + "\n";
}

// Builds a ten-cell row: unlike a daily row it carries a condition id between type and target. The
// reward count is fixed at 10 and the second pair is left as zeros, so a test can vary only the
// reward id.
std::string achievedRow(int id, int step, int type, int conditionId, double target, int rewardId = 1) {
    return std::to_string(id) + " achieve_" + std::to_string(id) + "_" + std::to_string(step) + " " +
           std::to_string(step) + " " + std::to_string(type) + " " + std::to_string(conditionId) + " " +
           numberText(target) + " " + std::to_string(rewardId) + " 10 0 0\n";
}

// Ten cells again, but with no step column and with the dialogue text after the reward pairs. An
// empty reward list becomes "0 0 0 0", which the popup shows as no reward at all.
std::string mainQuestRow(int id, int type, int conditionId, double target,
                         std::vector<std::pair<int, int>> rewards) {
    std::string row = std::to_string(id) + " quest_" + std::to_string(id) + " " + std::to_string(type) + " " +
                      std::to_string(conditionId) + " " + numberText(target);
    rewards.resize(2, {0, 0});
    for (auto [rid, count] : rewards) row += " " + std::to_string(rid) + " " + std::to_string(count);
    return row + " dialogue_" + std::to_string(id) + "\n";
}

// Makes the text of a server reply. The extra fields are merged last, so they are added to the two
// fixed ones and would replace one of the same name. In these tests ret 1 is success, and other
// values end up as the error code in a toast.
std::string reply(int actionId, int ret, Json fields = Json::object()) {
    Json r = {{"ActionId", actionId}, {"ret", ret}};
    r.update(fields);
    return r.dump();
}

// The box steps: condition type 9 with targets 20, 50 and 100.
constexpr int kBoxType = 9;

// Shared base for the screen tests. It supplies a small daily table, the means to set progress and
// claims, and lookups that turn live table cells back into quest rows. The achievement and main
// quest fixtures derive from it and add their own tables.
class QuestScreens : public testing_world::MainSceneFixture {
  protected:
    // Replaces the sample's progress and claim records with empty objects, so a test starts from
    // nothing done and nothing claimed. The table leaves out quest 3 on purpose: quest 4 stands
    // behind a gap. A test that needs other rows calls daily() again, which replaces this text.
    QuestScreens() {
        snapshot.userdata()["MTM"]["DV"] = Json::object();
        snapshot.userdata()["MTM"]["DR"] = Json::object();
        snapshot.userdata()["MACH"]["AR"] = Json::object();
        daily(dailyRow(1, 1, 1, 10, {{1, 100}, {2, 5}}) + dailyRow(2, 1, 2, 10, {{1, 50}}) +
              dailyRow(4, 1, 4, 10, {{1, 50}}) + boxes({20, 50, 100}));
    }
    void daily(const std::string& text) { files.packaged("C_daily.t1", text); }
    // Gives every box row the quest id 99 and numbers the steps from 1, so boxes({20, 50, 100})
    // yields steps 1, 2 and 3. An empty list yields no rows.
    static std::string boxes(std::vector<double> targets) {
        std::string out;
        for (size_t i = 0; i < targets.size(); ++i)
            out += dailyRow(99, static_cast<int>(i + 1), kBoxType, targets[i], {{101, 1}});
        return out;
    }
    // Progress is stored by condition type, not by quest id, so quests with the same type would
    // share one value. The key has to be text because it is a JSON object member.
    void progress(int type, double value) { snapshot.userdata()["MTM"]["DV"][std::to_string(type)] = value; }
    // Claims are stored by quest id as the list of step numbers already taken, and a call replaces
    // the whole list for that quest.
    void claimed(int questId, std::vector<int> steps) {
        snapshot.userdata()["MTM"]["DR"][std::to_string(questId)] = steps;
    }

    // Starts the world, so everything the screen should see must be in the tables and the snapshot
    // by now. The 30 frames give the window time to open before it is looked up by type among the
    // presented layers. Throwing when there is none stops the test here instead of handing back an
    // invalid reference.
    QuestAndAchievedLayer& openTasks() {
        start(snapshot);
        world.tap("_curtainTaskButton");
        world.frames(30);
        for (host::Node* layer : world.presentedLayers())
            if (auto* tasks = dynamic_cast<QuestAndAchievedLayer*>(layer)) return *tasks;
        throw std::runtime_error("no tasks window open");
    }
    // Needs no tap because the window opens on the daily tab. The page can also be fetched while
    // another tab is on show.
    static QuestLayer& dailyPage(QuestAndAchievedLayer& tasks) {
        return *dynamic_cast<QuestLayer*>(tasks._layersTab.at(QuestAndAchievedLayer::kDailyTab));
    }
    // Taps the tab before the lookup, so the call has a side effect: the achievement page is on
    // show afterwards and the daily page is hidden.
    AchievedLayer& achievedPage(QuestAndAchievedLayer& tasks) {
        tapNode(*nodeAt(tasks._menuBtn, QuestAndAchievedLayer::kAchievedTab));
        return *dynamic_cast<AchievedLayer*>(tasks._layersTab.at(QuestAndAchievedLayer::kAchievedTab));
    }

    // Collects the row objects held inside the table's cells, top row first. Only cells in use are
    // visited, so a row without a cell at the moment is missing from the result.
    template <class Row>
    static std::vector<Row*> rows(host::TableView& table) {
        std::vector<host::TableViewCell*> cells = table.getCellsInUse();
        // The cells in use need not come in row order, so they are sorted by index. Without this
        // the order checks on questIds and ids would depend on how the table handles its cells.
        std::ranges::sort(cells, {}, &host::TableViewCell::getIdx);
        std::vector<Row*> out;
        for (host::TableViewCell* cell : cells)
            for (const auto& child : cell->getChildren())
                if (auto* row = dynamic_cast<Row*>(child.get())) out.push_back(row);
        return out;
    }
    static std::vector<int> questIds(QuestLayer& page) {
        std::vector<int> ids;
        for (Cell_Quest* row : rows<Cell_Quest>(*page._tableView)) ids.push_back(row->_taskSheet->_questId);
        return ids;
    }
    // Gives nullptr when no cell in use shows the quest. Fetch the row anew after a delivery,
    // since a redraw can put the quest in a different cell.
    static Cell_Quest* questRow(QuestLayer& page, int questId) {
        for (Cell_Quest* row : rows<Cell_Quest>(*page._tableView))
            if (row->_taskSheet->_questId == questId) return row;
        return nullptr;
    }
    // Searches from the newest request backwards, so earlier ones with the same action don't
    // matter. With none sent it returns an empty list, which then fails the comparison with the
    // expected fields.
    std::vector<std::string> lastOf(int actionId) {
        for (auto it = world.sent().rbegin(); it != world.sent().rend(); ++it)
            if (it->actionId() == actionId) return testing_world::fieldsOf(*it);
        return {};
    }
    // Counts since the last clearSent, which is why tests clear the record just before the press
    // they want to measure.
    size_t sentOf(int actionId) const {
        return static_cast<size_t>(std::ranges::count(world.sentActions(), actionId));
    }

    // The default initializer runs before the constructor body, so the body and the derived
    // fixtures can edit the sample data directly.
    testing_world::LoginSnapshotBuilder snapshot = testing_world::LoginSnapshotBuilder::sample();
};

// Quest 1 has 12 of 10 and is claimable, quest 2 has 3 of 10 and is still going. Quest 4 is in the
// table, but the list ends at the missing 3.
TEST_F(QuestScreens, TheDailyListStopsAtTheFirstGapAndDrawsEachState) {
    progress(1, 12);
    progress(2, 3);
    progress(kBoxType, 20);
    QuestAndAchievedLayer& tasks = openTasks();
    QuestLayer& page = dailyPage(tasks);
    EXPECT_EQ(questIds(page), (std::vector<int>{1, 2}));

    Cell_Quest& done = *questRow(page, 1);
    EXPECT_EQ(done._taskState, QuestRowCell::Claimable);
    EXPECT_EQ(done._btnText->getString(), "领取");
    EXPECT_EQ(done._btnText->getOutlineColor(), (host::Color4B{148, 99, 52, 255}));
    EXPECT_EQ(done._getRewardBtn->getNormalImage(), "ui_anniu_2_1.png");
    // Progress beyond the target is cut to it: 12 of 10 is drawn as 10/10 and the bar stops at
    // 100.
    EXPECT_EQ(done._progressText->getString(), "10/10");
    EXPECT_DOUBLE_EQ(done._progressBar->getPercentage(), 100);
    EXPECT_TRUE(done._rewardItemTab[0]->isVisible());
    EXPECT_TRUE(done._rewardItemTab[1]->isVisible());
    EXPECT_DOUBLE_EQ(done._rewardItemTab[1]->getPositionX(), 85);

    Cell_Quest& going = *questRow(page, 2);
    EXPECT_EQ(going._taskState, QuestRowCell::NotComplete);
    EXPECT_EQ(going._btnText->getString(), "前往");
    EXPECT_EQ(going._btnText->getOutlineColor(), (host::Color4B{34, 95, 127, 255}));
    EXPECT_EQ(going._progressText->getString(), "3/10");
    EXPECT_DOUBLE_EQ(going._progressBar->getPercentage(), 30);
    // Quest 2 has one real reward and a zero pair, so its second icon stays hidden.
    EXPECT_FALSE(going._rewardItemTab[1]->isVisible());

    // Boxes evenly along the 600-point bar, whatever their targets; the bar at 20 of 100.
    ASSERT_EQ(page._boxObjTab.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Three boxes share 600 points, giving steps of 200, and each is shifted left by 60: x is
        // 140, 340 and 540. The targets 20, 50 and 100 would give uneven places if they were used.
        EXPECT_DOUBLE_EQ(page._boxObjTab[i]->getPositionX(), (i + 1) * 200 - 60);
        EXPECT_DOUBLE_EQ(page._boxObjTab[i]->getPositionY(), -10);
    }
    EXPECT_DOUBLE_EQ(page._progressBar->getPercentage(), 20);
    // Progress equal to the target is enough: 20 lights the box at 20, while the one at 50 stays
    // dark and has no button.
    EXPECT_TRUE(page._boxObjTab[0]->_boxBtn->isVisible());
    EXPECT_TRUE(page._boxObjTab[0]->_lightSpr->isVisible());
    EXPECT_FALSE(page._boxObjTab[1]->_boxBtn->isVisible());
    EXPECT_FALSE(page._boxObjTab[1]->_lightSpr->isVisible());
    EXPECT_EQ(page._boxObjTab[2]->_countText->getString(), "100");
    EXPECT_EQ(page._boxObjTab[0]->_boxId, 101);

    // A press in state 0 only clicks.
    world.clearSent();
    tapNode(*going._getRewardBtn);
    EXPECT_EQ(sentOf(K_SOCKET_REQUEST_GET_QUEST_REWARD), 0u);
}

// The last box sets the full length of the bar: 1 of 150 is about 0.67 percent, drawn as 1. A
// little progress therefore never looks like an empty bar.
TEST_F(QuestScreens, TheTopBoxScalesThePageBarUpToTheNextWholePercent) {
    daily(dailyRow(1, 1, 1, 10, {{1, 1}}) + boxes({50, 150}));
    progress(kBoxType, 1);
    QuestLayer& page = dailyPage(openTasks());
    EXPECT_DOUBLE_EQ(page._progressBar->getPercentage(), 1);
}

// With no box there is no top target to divide by, so the bar has to fall back to 0 while the
// quest list still works.
TEST_F(QuestScreens, ATableWithoutBoxesShowsNoBoxAndAnEmptyBar) {
    daily(dailyRow(1, 1, 1, 10, {{1, 1}}));
    QuestLayer& page = dailyPage(openTasks());
    EXPECT_TRUE(page._boxObjTab.empty());
    EXPECT_DOUBLE_EQ(page._progressBar->getPercentage(), 0);
    EXPECT_EQ(questIds(page), std::vector<int>{1});
}

// Quest 1 is recorded as claimed but stands at 3 of 10, so the record is ignored and the row still
// offers the way to the task.
TEST_F(QuestScreens, AClaimRecordCountsOnlyWhileTheProgressReachesTheTarget) {
    progress(1, 3);
    progress(2, 3);
    claimed(1, {1});
    QuestLayer& page = dailyPage(openTasks());
    EXPECT_EQ(questIds(page), (std::vector<int>{1, 2}));
    EXPECT_EQ(questRow(page, 1)->_taskState, QuestRowCell::NotComplete);
    EXPECT_EQ(questRow(page, 1)->_btnText->getString(), "前往");

    world.deliver(Json{{"ActionId", K_SOCKET_RECEIVED_QUEST_PROGRESS}, {"TP", 1}, {"V", 10}}.dump(),
                  K_SOCKET_RECEIVED_QUEST_PROGRESS);
    // Now 10 reaches the target and the old claim record takes effect. A claimed row sinks below
    // unfinished ones, so quest 1 drops behind quest 2.
    EXPECT_EQ(questIds(page), (std::vector<int>{2, 1}));
    Cell_Quest& again = *questRow(page, 1);
    EXPECT_EQ(again._taskState, QuestRowCell::Claimed);
    EXPECT_TRUE(again._gotSpr->isVisible());
    EXPECT_FALSE(again._getRewardBtn->isVisible());
    EXPECT_EQ(again._progressText->getString(), "10/10");
}

TEST_F(QuestScreens, AQuestClaimRedrawsKeepingTheOffsetAndShowsTheRewardPopup) {
    std::string table;
    // Each quest uses its own id as condition type, so the nine progress values below make all
    // nine claimable independently. Nine rows also leave something to scroll.
    for (int id = 1; id <= 9; ++id) table += dailyRow(id, 1, id, 10, {{1, 100}});
    daily(table + boxes({20, 50, 100}));
    for (int type = 1; type <= 9; ++type) progress(type, 10);
    QuestLayer& page = dailyPage(openTasks());
    // Moves the list away from its opening position; otherwise a redraw that reset the scroll
    // could go unnoticed. The offset is read back afterwards, so the later check compares with
    // what the table really held.
    page._tableView->setContentOffset({0, page._tableView->getContentOffset().y + 120});
    const double offset = page._tableView->getContentOffset().y;

    world.clearSent();
    tapNode(*questRow(page, 3)->_getRewardBtn);
    tapNode(*questRow(page, 3)->_getRewardBtn);
    EXPECT_EQ(sentOf(K_SOCKET_REQUEST_GET_QUEST_REWARD), 2u);  // no lock while the reply is out
    EXPECT_EQ(lastOf(K_SOCKET_REQUEST_GET_QUEST_REWARD),
              (std::vector<std::string>{"TID=3", "STP=1", "ActionId=1028"}));

    // A failed claim changes nothing but the toast: quest 3 stays claimable and no reward popup is
    // added over the window.
    world.deliver(reply(K_SOCKET_REQUEST_GET_QUEST_REWARD, 5), K_SOCKET_REQUEST_GET_QUEST_REWARD);
    EXPECT_NE(world.toasts().back().find("(错误码5)"), std::string::npos);
    EXPECT_EQ(questRow(page, 3)->_taskState, QuestRowCell::Claimable);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"QuestAndAchievedLayer"});

    world.deliver(reply(K_SOCKET_REQUEST_GET_QUEST_REWARD, 1, {{"TID", 3}, {"STP", 1}}),
                  K_SOCKET_REQUEST_GET_QUEST_REWARD);
    EXPECT_DOUBLE_EQ(page._tableView->getContentOffset().y, offset);
    // The claimed quest moves to the end. This reads the page's own list instead of the cells,
    // since the last row may have no cell at this scroll position.
    EXPECT_EQ(page._taskSheetVec.back()->_questId, 3);
    EXPECT_EQ(world.presented().at(1), "CommonRewardLayer");
}

// At 60 the boxes for 20 and 50 are open. Claiming the second must leave the first one claimable,
// and the bar stays at 60 because claiming doesn't spend progress.
TEST_F(QuestScreens, ABoxClaimShowsItsMarkAndHidesItsLightAndButton) {
    progress(kBoxType, 60);
    QuestLayer& page = dailyPage(openTasks());
    // This reference is used again after the reply, so the page has to update the existing box
    // object and not build a new one.
    Cell_TaskBox& box = *page._boxObjTab[1];
    ASSERT_TRUE(box._boxBtn->isVisible());
    world.clearSent();
    tapNode(*box._boxBtn);
    // A box is claimed with the same request as a quest. Index 1 in the box list is step 2, sent
    // with the shared quest id 99.
    EXPECT_EQ(lastOf(K_SOCKET_REQUEST_GET_QUEST_REWARD),
              (std::vector<std::string>{"TID=99", "STP=2", "ActionId=1028"}));
    world.deliver(reply(K_SOCKET_REQUEST_GET_QUEST_REWARD, 1, {{"TID", 99}, {"STP", 2}}),
                  K_SOCKET_REQUEST_GET_QUEST_REWARD);
    EXPECT_TRUE(box._gotSpr->isVisible());
    EXPECT_FALSE(box._lightSpr->isVisible());
    EXPECT_FALSE(box._boxBtn->isVisible());
    EXPECT_TRUE(page._boxObjTab[0]->_boxBtn->isVisible());
    EXPECT_DOUBLE_EQ(page._progressBar->getPercentage(), 60);
}

TEST_F(QuestScreens, TabsAreBuiltOnceAndTheHiddenDailyPageFollowsItsPushes) {
    progress(2, 3);
    QuestAndAchievedLayer& tasks = openTasks();
    // Nothing is claimable yet: quest 2 stands at 3 of 10 and no box is reached, so no tab carries
    // a dot.
    for (auto [tab, dot] : tasks._noticeSpr) EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(nodeAt(tasks._menuSpr, 1)->getSpriteFrameName(), "ui_yeqian_0_0.png");
    // This is where the label stands before any tab change. After a switch the selected label sits
    // at (60, 45) and the other at (60, 40), so the starting place is not one of those two.
    EXPECT_EQ(nodeAt(tasks._menuText, 2)->getPosition(), (host::Vec2{80, 43}));

    AchievedLayer& achieved = achievedPage(tasks);
    QuestLayer& page = dailyPage(tasks);
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(achieved.isVisible());
    EXPECT_EQ(nodeAt(tasks._menuSpr, 1)->getSpriteFrameName(), "ui_yeqian_0_1.png");
    EXPECT_EQ(nodeAt(tasks._menuSpr, 2)->getSpriteFrameName(), "ui_yeqian_0_0.png");
    EXPECT_EQ(nodeAt(tasks._menuText, 1)->getPosition(), (host::Vec2{60, 40}));
    EXPECT_EQ(nodeAt(tasks._menuText, 2)->getPosition(), (host::Vec2{60, 45}));
    EXPECT_EQ(nodeAt(tasks._menuText, 2)->getOutlineColor(), (host::Color4B{74, 129, 0, 255}));

    world.deliver(Json{{"ActionId", K_SOCKET_RECEIVED_QUEST_PROGRESS}, {"TP", 2}, {"V", 10}}.dump(),
                  K_SOCKET_RECEIVED_QUEST_PROGRESS);
    // The hidden page has already sorted itself: quest 2 became claimable at 10 of 10 and moved
    // ahead of the unfinished quest 1.
    EXPECT_EQ(questIds(page), (std::vector<int>{2, 1}));

    // Back on tab 1 the page shows as it was: the same page object, nothing rebuilt.
    const size_t clicks = world.clickSounds();
    tapNode(*nodeAt(tasks._menuBtn, 1));
    EXPECT_TRUE(page.isVisible());
    EXPECT_FALSE(achieved.isVisible());
    EXPECT_EQ(&dailyPage(tasks), &page);
    EXPECT_EQ(questIds(page), (std::vector<int>{2, 1}));
    // A press on the tab that is already selected still makes its click sound, hence two more
    // clicks in total, but it must not hide the page.
    tapNode(*nodeAt(tasks._menuBtn, 1));
    EXPECT_EQ(world.clickSounds(), clicks + 2);
    EXPECT_TRUE(page.isVisible());

    world.tap("_backBtn");
    world.frames(30);
    EXPECT_TRUE(world.presented().empty());
}

// Adds achievements with several steps to the daily setup. Its helpers mirror questIds and
// questRow for achievement rows and have the same limit to cells in use.
class AchievementScreens : public QuestScreens {
  protected:
    AchievementScreens() {
        // 1: three bag steps on coins (the sample holds 120); 2: reach period 5; 3: a building the
        // player does not have.
        files.packaged("C_achievement.t1",
                       achievedRow(1, 1, EMainQuestType::Quest_BagItem, 1, 100, 1) +
                           achievedRow(1, 2, EMainQuestType::Quest_BagItem, 1, 1000, 2) +
                           achievedRow(1, 3, EMainQuestType::Quest_BagItem, 1, 5000, 101) +
                           achievedRow(2, 1, EMainQuestType::Quest_Period, 5, 0) +
                           achievedRow(3, 1, EMainQuestType::Quest_Building, 8, 1));
        snapshot.period(3);
    }
    static Cell_Achieved* row(AchievedLayer& page, int achievedId) {
        for (Cell_Achieved* r : rows<Cell_Achieved>(*page._tableView))
            if (r->_achievedSheet->_achievedId == achievedId) return r;
        return nullptr;
    }
    static std::vector<int> ids(AchievedLayer& page) {
        std::vector<int> out;
        for (Cell_Achieved* r : rows<Cell_Achieved>(*page._tableView))
            out.push_back(r->_achievedSheet->_achievedId);
        return out;
    }
};

// Takes achievement 1 from a claimable first step to its second. The player's 120 coins pass the
// target of 100 but not the next one of 1000.
TEST_F(AchievementScreens, StepsShowTheirProgressAndAClaimMovesOnToTheNextStep) {
    AchievedLayer& page = achievedPage(openTasks());
    EXPECT_EQ(ids(page).front(), 1);  // the complete one first

    Cell_Achieved& period = *row(page, 2);
    // A period row takes its target from the condition id, here 5, and not from the target column,
    // which is 0. With period 3 in the snapshot that gives 3/5.
    EXPECT_EQ(period._progressText->getString(), "3/5");
    EXPECT_EQ(period._achievedState, QuestRowCell::NotComplete);
    // The target is worked out, the shared record stays as the table gave it.
    EXPECT_DOUBLE_EQ(period._achievedSheet->_conditionValue, 0);
    EXPECT_EQ(row(page, 3)->_progressText->getString(), "0/1");

    Cell_Achieved& coins = *row(page, 1);
    EXPECT_EQ(coins._achievedState, QuestRowCell::Claimable);
    world.clearSent();
    tapNode(*coins._getRewardBtn);
    EXPECT_EQ(lastOf(K_SOCKET_REQUEST_GET_ACHIEVED_REWARD),
              (std::vector<std::string>{"AID=1", "STP=1", "ActionId=1029"}));
    world.deliver(reply(K_SOCKET_REQUEST_GET_ACHIEVED_REWARD, 3), K_SOCKET_REQUEST_GET_ACHIEVED_REWARD);
    EXPECT_NE(world.toasts().back().find("(错误码3)"), std::string::npos);
    // After the refused claim the row must still show step 1. The row is looked up again here and
    // below, because the list may have been redrawn in between.
    EXPECT_EQ(row(page, 1)->_achievedSheet->_stepIdx, 1);

    world.deliver(reply(K_SOCKET_REQUEST_GET_ACHIEVED_REWARD, 1, {{"AID", 1}, {"STP", 1}}),
                  K_SOCKET_REQUEST_GET_ACHIEVED_REWARD);
    Cell_Achieved& next = *row(page, 1);
    EXPECT_EQ(next._achievedSheet->_stepIdx, 2);
    EXPECT_EQ(next._questDesText->getString(), "achieve_1_2");
    EXPECT_EQ(next._progressText->getString(), "120/1000");
    EXPECT_EQ(next._achievedState, QuestRowCell::NotComplete);
    EXPECT_EQ(world.presented().at(1), "CommonRewardLayer");
}

// When no unclaimed step is left, the row falls back to the last one, step 3, instead of
// disappearing. The claim of that step counts only while progress reaches its target, just as on
// the daily page.
TEST_F(AchievementScreens, AnAchievementWithEveryStepClaimedShowsItsLastStep) {
    snapshot.userdata()["MACH"]["AR"]["1"] = {1, 2, 3};
    snapshot.userdata()["MACH"]["AR"]["3"] = {1};
    AchievedLayer& page = achievedPage(openTasks());
    Cell_Achieved& coins = *row(page, 1);
    EXPECT_EQ(coins._achievedSheet->_stepIdx, 3);
    // 120 coins are below the last step's 5000 again.
    EXPECT_EQ(coins._achievedState, QuestRowCell::NotComplete);
    EXPECT_EQ(coins._btnText->getString(), "前往");
    EXPECT_EQ(ids(page).back(), 3);
}

// Three main quests cover the cases the popup must handle: a period quest with two rewards, a
// large item count with one reward, and a bag quest with none.
class MainQuestScreens : public QuestScreens {
  protected:
    MainQuestScreens() {
        files.packaged("C_quest.t1",
                       mainQuestRow(1, EMainQuestType::Quest_Period, 4, 0, {{1, 100}, {2, 5}}) +
                           mainQuestRow(2, EMainQuestType::Quest_GetItem, 9001, 20000, {{1, 50}}) +
                           mainQuestRow(3, EMainQuestType::Quest_BagItem, 1, 50, {}));
        snapshot.period(3);
        snapshot.userdata()["MTM"]["GI"]["9001"] = 15000;
    }
    // The current quest id goes into the snapshot before the start, so this is called once per
    // test, after any change of period. The frames let the popup finish opening before it is taken
    // as the top layer.
    MainQuestLayer& openQuest(int questId) {
        snapshot.userdata()["MTM"]["MTI"] = questId;
        start(snapshot);
        world.tap("_mainQuestInfoBtn");
        world.frames(30);
        return *dynamic_cast<MainQuestLayer*>(world.topLayer());
    }
    // Keeps one entry per child of the reward node, so the size also tells whether icons of an
    // earlier quest were removed.
    static std::vector<CellEquipment*> rewards(MainQuestLayer& popup) {
        std::vector<CellEquipment*> out;
        for (const auto& child : popup._rewardPosNode->getChildren())
            out.push_back(dynamic_cast<CellEquipment*>(child.get()));
        return out;
    }
};

// Period 3 against 4 is short, so the number is red and the button is off. The tap that follows
// checks that a disabled button sends no request.
TEST_F(MainQuestScreens, APeriodQuestShowsThePeriodReachedAgainstThePeriodNamed) {
    MainQuestLayer& popup = openQuest(1);
    EXPECT_EQ(popup._progressText->getString(), "3");
    EXPECT_EQ(popup._progressText->getTextColor(), (host::Color4B{255, 77, 77, 255}));
    EXPECT_EQ(popup._needSumText->getString(), "/4");
    EXPECT_FALSE(popup._questGetBtn->isEnabled());
    world.clearSent();
    world.tap("_questGetBtn");
    EXPECT_EQ(sentOf(K_SOCKET_GET_MAIN_QUEST_REWARD), 0u);
    EXPECT_EQ(popup._questNameText->getString(), "quest_1");
    EXPECT_EQ(popup._dialogueText->getString(), "dialogue_1");
    ASSERT_EQ(rewards(popup).size(), 2u);
    EXPECT_DOUBLE_EQ(rewards(popup)[0]->getPositionX(), 0);
    EXPECT_DOUBLE_EQ(rewards(popup)[1]->getPositionX(), 90);
    EXPECT_FALSE(rewards(popup)[0]->_btnEnabled);
    // The shared record must still hold the 0 from the table; writing the worked-out 4 into it
    // would change it for every other user of the sheet.
    EXPECT_DOUBLE_EQ(QuestSheetManager::getInstance()->getMainQuestSheetById(1)->_conditionValue, 0);
}

TEST_F(MainQuestScreens, AReachedPeriodIsBlueAndClaimable) {
    snapshot.period(4);
    MainQuestLayer& popup = openQuest(1);
    EXPECT_EQ(popup._progressText->getString(), "4");
    EXPECT_EQ(popup._progressText->getTextColor(), (host::Color4B{41, 97, 167, 255}));
    EXPECT_TRUE(popup._questGetBtn->isEnabled());
}

TEST_F(MainQuestScreens, LargeProgressIsShortenedAndTheTargetFollowsItsWidth) {
    MainQuestLayer& popup = openQuest(2);
    EXPECT_EQ(popup._progressText->getString(), "15K");
    // Only the progress is shortened, 15000 becoming 15K; the target is written in full. Its x is
    // the progress text's x plus that text's rendered width, so the two read as one number pair.
    EXPECT_EQ(popup._needSumText->getString(), "/20000");
    EXPECT_DOUBLE_EQ(popup._needSumText->getPositionX(),
                     popup._progressText->getPositionX() + popup._progressText->getAutoRenderSize().width);
    ASSERT_EQ(rewards(popup).size(), 1u);
    EXPECT_DOUBLE_EQ(rewards(popup)[0]->getPositionX(), 0);
}

// Both presses send a request, as the popup doesn't lock itself while waiting. The request names
// the quest being claimed.
TEST_F(MainQuestScreens, AClaimShowsTheNextQuestBehindTheRewardPopup) {
    snapshot.period(4);
    MainQuestLayer& popup = openQuest(1);
    world.clearSent();
    world.tap("_questGetBtn");
    world.tap("_questGetBtn");
    EXPECT_EQ(sentOf(K_SOCKET_GET_MAIN_QUEST_REWARD), 2u);
    EXPECT_EQ(lastOf(K_SOCKET_GET_MAIN_QUEST_REWARD), (std::vector<std::string>{"STP=1", "ActionId=1026"}));

    world.deliver(reply(K_SOCKET_GET_MAIN_QUEST_REWARD, 7), K_SOCKET_GET_MAIN_QUEST_REWARD);
    EXPECT_NE(world.toasts().back().find("(错误码7)"), std::string::npos);
    EXPECT_EQ(popup._questNameText->getString(), "quest_1");

    // The reply names the next quest, and it is 3, not 2, so the popup must follow the reply and
    // not count up by itself. Quest 3 has no rewards, which also shows that the two old icons are
    // cleared.
    world.deliver(reply(K_SOCKET_GET_MAIN_QUEST_REWARD, 1, {{"STP", 3}}), K_SOCKET_GET_MAIN_QUEST_REWARD);
    EXPECT_EQ(popup._questNameText->getString(), "quest_3");
    EXPECT_TRUE(rewards(popup).empty());
    EXPECT_EQ(world.presented().at(0), "MainQuestLayer");
    EXPECT_EQ(world.presented().at(1), "CommonRewardLayer");
}

TEST_F(MainQuestScreens, PastTheLastQuestThePopupShowsNothingToClaim) {
    // With period 4 quest 1 is claimable and its button enabled, so the disabled button at the end
    // can only come from the move to quest 4, which the table of three doesn't have.
    snapshot.period(4);
    MainQuestLayer& popup = openQuest(1);
    world.deliver(reply(K_SOCKET_GET_MAIN_QUEST_REWARD, 1, {{"STP", 4}}), K_SOCKET_GET_MAIN_QUEST_REWARD);
    EXPECT_EQ(popup._questNameText->getString(), "");
    EXPECT_TRUE(rewards(popup).empty());
    EXPECT_FALSE(popup._questGetBtn->isEnabled());
}

TEST_F(MainQuestScreens, ATouchOnThePanelKeepsThePopupAndOneJustAboveItClosesIt) {
    MainQuestLayer& popup = openQuest(2);
    const host::Rect inside = popup.insideRect();
    // The panel's rectangle is in the coordinates of the background's parent, while taps use world
    // coordinates, so the middle of its top edge is converted first. Five points below that edge
    // is inside, five above is outside.
    const host::Vec2 top = popup._bgImg->getParent()->convertToWorldSpace(
        {inside.origin.x + inside.size.width / 2, inside.getMaxY()});
    world.tapAt(top.x, top.y - 5);
    world.frames(30);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"MainQuestLayer"});
    world.tapAt(top.x, top.y + 5);
    world.frames(30);
    EXPECT_TRUE(world.presented().empty());
}

}  // namespace
