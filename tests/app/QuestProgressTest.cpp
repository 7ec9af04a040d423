/*
 * Checks how quest and achievement progress is gathered and how achievements are ordered for
 * display. Server messages or direct setters fill the quest, bag, tech and period state;
 * AchievedManager then picks the source to read from the condition type. The displayed list has
 * one row per achievement, its first unclaimed step or its last step once all are claimed, sorted
 * into claimable, in progress and fully claimed. Building and worker conditions read the grounds
 * of the city and so run on a separate fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::kTestItemTable;

// Tech 305 is the one achievement 2 asks for and the one the progress cases mark as finished.
const std::string kTechTable = "305 n d p 0 120 2 500 0 0 0 0 3 7 800 1 5\n";

// id, name, step id, condition type, condition id, condition value, two rewards.
const std::string kAchievementTable =
    // Three steps on the bag count of food.
    "1 food 1 4 101 10 2 100 0 0\n"
    "1 food 2 4 101 20 2 200 0 0\n"
    "1 food 3 4 101 30 2 300 0 0\n"
    // A tech.
    "2 lab 1 1 305 1 2 100 0 0\n"
    // Two steps, both claimed below.
    "3 wood 1 4 201 1 2 100 0 0\n"
    "3 wood 2 4 201 2 2 100 0 0\n"
    // Step ids that are not the positions in the list.
    "4 medals 11 5 501 1 2 100 0 0\n"
    "4 medals 12 5 501 3 2 100 0 0\n"
    // A period to reach, named by the condition id.
    "5 era 1 3 2 0 2 100 0 0\n"
    // A condition type that counts nothing.
    "6 odd 1 7 1 1 2 100 0 0\n";

class QuestProgress : public ::testing::Test {
  protected:
    // The tables must be packaged before startClient(), which reads them. Clearing the log
    // afterwards makes the later log checks see only lines written by the test itself.
    void SetUp() override {
        files.packaged("C_item.t1", kTestItemTable);
        files.packaged("C_tech.t1", kTechTable);
        files.packaged("C_achievement.t1", kAchievementTable);
        world.startClient();
        world.log().clear();
    }

    // "achievement/step" of each row in display order.
    std::vector<std::string> shown() {
        // The list is requested anew on each call, so a test can change state and compare again
        // without any refresh step.
        std::vector<std::string> out;
        for (const auto& row : AchievedManager::getInstance()->getShowAchievedSheetVec())
            out.push_back(std::to_string(row->_achievedId) + "/" + std::to_string(row->_stepIdx));
        return out;
    }

    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
};

TEST_F(QuestProgress, ServerReportsOfQuests) {
    QuestManager& quests = *QuestManager::getInstance();
    EXPECT_EQ(quests.getCurrentMainQuestId(), 1);
    EXPECT_EQ(quests.getMyQuestProgress(4), 0);
    EXPECT_FALSE(quests.bHaveGotTaskReward(3, 2));
    EXPECT_EQ(quests.getQuestItemCountById(501), 0);

    // Screens hear the reply after the manager.
    struct Screen : ObserverOwner {
    } screen;
    int seenByScreen = 0;
    // The screen registers after the client has started, so the manager handles 1026 first and the
    // screen already reads the new quest id, 12.
    Net_Add_Observer(
        &screen, [&](const MessageEvent&) { seenByScreen = quests.getCurrentMainQuestId(); }, 1026);

    // The 3340 messages cover numbers, numbers sent as strings, and a missing V. The last one is
    // skipped and leaves the progress of type 4 at 30.
    world.deliver(R"({"ActionId":3340,"TP":4,"V":30})", 3340);
    world.deliver(R"({"ActionId":3340,"TP":"5","V":"2.5"})", 3340);
    world.deliver(R"({"ActionId":3340,"TP":4})", 3340);
    // Only ret 1 is applied: the reply with ret 0 would otherwise move the main quest on to 13.
    world.deliver(R"({"ActionId":1026,"ret":1,"STP":12})", 1026);
    world.deliver(R"({"ActionId":1026,"ret":0,"STP":13})", 1026);
    world.deliver(R"({"ActionId":1028,"ret":1,"TID":3,"STP":2})", 1028);
    world.deliver(R"({"ActionId":1028,"ret":7,"TID":3,"STP":3})", 1028);
    // A fractional step is not rounded or cut to a whole one. The message is skipped with the same
    // log line as a missing field.
    world.deliver(R"({"ActionId":1028,"ret":1,"TID":3,"STP":1.5})", 1028);
    world.deliver(R"({"ActionId":3338,"GID":501,"NUM":5})", 3338);
    world.deliver(R"({"ActionId":3338,"NUM":9})", 3338);

    EXPECT_EQ(quests.getMyQuestProgress(4), 30);
    EXPECT_EQ(quests.getMyQuestProgress(5), 2.5);
    EXPECT_EQ(quests.getCurrentMainQuestId(), 12);
    EXPECT_EQ(seenByScreen, 12);
    EXPECT_TRUE(quests.bHaveGotTaskReward(3, 2));
    EXPECT_FALSE(quests.bHaveGotTaskReward(3, 3));
    // Of the three 1028 replies only step 2 is recorded; ret 7 and step 1.5 must leave no entry.
    EXPECT_EQ(quests._myQuestRewardHistoryMap.at(3).size(), 1u);
    EXPECT_EQ(quests.getQuestItemCountById(501), 5);
    EXPECT_TRUE(world.log().contains("QuestManager 3340: no \"TP\" with \"V\", skipped"));
    EXPECT_TRUE(world.log().contains("QuestManager 1028: no \"TID\" with \"STP\", skipped"));
    EXPECT_TRUE(world.log().contains("QuestManager 3338: no \"GID\" with \"NUM\", skipped"));

    // Progress and claimed rewards are cleared by separate calls, and the two checks below cover
    // one each.
    quests.clearAllProgressData();
    quests.clearGotRewardHistory();
    EXPECT_EQ(quests.getMyQuestProgress(4), 0);
    EXPECT_FALSE(quests.bHaveGotTaskReward(3, 2));
}

TEST_F(QuestProgress, ProgressPerConditionType) {
    UserData::getInstance()->_period = 2;
    GameItemManager::getInstance()->setItem(101, 42);
    QuestManager::getInstance()->setQuestItemCount(501, 4);
    TechManager::getInstance()->addOverTech(305);
    struct Case {
        int conditionType;
        int conditionId;
        double progress;
    };
    // Each type reads its own source. A period condition ignores its id, so id 9 still gives the
    // player's period 2. Item 101 counts 42 as a bag item but 0 as a quest item, because the two
    // counts are kept apart. Types 2 and 7 give 0 even with ids that count under other types.
    const std::vector<Case> cases = {
        {EMainQuestType::Quest_Tech, 305, 1},
        {EMainQuestType::Quest_Tech, 306, 0},
        {EMainQuestType::Quest_Period, 9, 2},
        {EMainQuestType::Quest_BagItem, 101, 42},
        {EMainQuestType::Quest_BagItem, 201, 0},
        {EMainQuestType::Quest_GetItem, 501, 4},
        {EMainQuestType::Quest_GetItem, 101, 0},
        {2, 101, 0},
        {7, 305, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AchievedManager::getInstance()->getMyAchievedProgress(c.conditionId, c.conditionType),
                  c.progress)
            << "type " << c.conditionType << " id " << c.conditionId;
}

TEST_F(QuestProgress, AchievementsClaimableThenInProgressThenAllClaimed) {
    AchievedManager& achieved = *AchievedManager::getInstance();
    UserData::getInstance()->_period = 1;
    GameItemManager::getInstance()->setItem(101, 30);
    QuestManager::getInstance()->setQuestItemCount(501, 5);
    // The claims are recorded directly, without server replies. The first element spells out
    // std::pair so that the type of the list can be deduced and the rest can be plain braces.
    for (auto [id, step] : {std::pair{1, 1}, {1, 2}, {3, 1}, {3, 2}, {4, 11}})
        achieved.changeGotRecord(id, step);

    // Steps 1/3 (30 of 30 food) and 4/12 (5 of 3 medals) are claimable and come first. Then follow
    // 2/1, 5/1 and 6/1, whose conditions are not met, and finally 3/2, the last step of a fully
    // claimed achievement. Within each group the ids ascend.
    EXPECT_EQ(shown(), (std::vector<std::string>{"1/3", "4/12", "2/1", "5/1", "6/1", "3/2"}));
    EXPECT_TRUE(achieved._bHaveRewardToGet);
    EXPECT_TRUE(achieved.bHaveAchievedRewardToGet());

    world.deliver(R"({"ActionId":1029,"ret":1,"AID":1,"STP":3})", 1029);
    world.deliver(R"({"ActionId":1029,"ret":7,"AID":4,"STP":12})", 1029);
    // Claiming 1/3 moves achievement 1 to the claimed group, ahead of 3 by id. The reply with ret
    // 7 changes nothing, so 4/12 stays claimable.
    EXPECT_EQ(shown(), (std::vector<std::string>{"4/12", "2/1", "5/1", "6/1", "1/3", "3/2"}));
    world.deliver(R"({"ActionId":1029,"ret":1,"AID":"4","STP":"12"})", 1029);
    // Ids sent as strings count as well. With 4/12 claimed nothing claimable is left, hence the
    // false below.
    EXPECT_EQ(shown(), (std::vector<std::string>{"2/1", "5/1", "6/1", "1/3", "3/2", "4/12"}));
    EXPECT_FALSE(achieved.bHaveAchievedRewardToGet());

    // The period step counts the period named by its condition id.
    UserData::getInstance()->_period = 2;
    // The row of achievement 5 has condition id 2 and condition value 0. Reaching period 2 makes
    // it claimable, whereas a comparison with the value 0 would have put it first from the
    // beginning.
    EXPECT_EQ(shown().front(), "5/1");

    world.deliver(R"({"ActionId":1029,"ret":1,"AID":2})", 1029);
    EXPECT_TRUE(world.log().contains("AchievedManager 1029: no \"AID\" with \"STP\", skipped"));
    // reset() forgets the claimed steps, 1/1 from the start of the test among them, and lowers the
    // flag, which is read here as the bare field.
    achieved.reset();
    EXPECT_FALSE(achieved.bHaveGotAchievedReward(1, 1));
    EXPECT_FALSE(achieved._bHaveRewardToGet);
}

// Building and worker conditions read the first ground, in ascending index, holding the building.
class QuestProgressInTheCity : public testing_world::CityFixture {};

TEST_F(QuestProgressInTheCity, BuildingConditionsReadTheFirstGroundHoldingTheBuilding) {
    // The second argument is the level that a building condition reports; the worker count is set
    // on the ground separately.
    setBuilding(2, 3, BuildingStatus::FINISH);
    ground(2)._employeeCount = 4;
    setBuilding(4, 5, BuildingStatus::FINISH);  // the second house
    ground(4)._employeeCount = 9;
    setBuilding(3, 2, BuildingStatus::IN_UPGRADING);  // the target level while it upgrades
    ground(3)._employeeCount = 1;
    struct Case {
        int conditionType;
        int buildingId;
        double progress;
    };
    // Building 2 stands on grounds 2 and 4. The expected 3 and 4 come from ground 2 alone, not
    // from ground 4 (5 and 9), nor from a sum or a maximum. A building on no ground gives 0 for
    // both types.
    const std::vector<Case> cases = {
        {EMainQuestType::Quest_Building, 2, 3}, {EMainQuestType::Quest_Employee, 2, 4},
        {EMainQuestType::Quest_Building, 3, 2}, {EMainQuestType::Quest_Employee, 3, 1},
        {EMainQuestType::Quest_Building, 5, 0}, {EMainQuestType::Quest_Employee, 5, 0},  // on no ground
    };
    for (const Case& c : cases)
        EXPECT_EQ(AchievedManager::getInstance()->getMyAchievedProgress(c.buildingId, c.conditionType),
                  c.progress)
            << "type " << c.conditionType << " building " << c.buildingId;
}

}  // namespace
