/*
 * Feeds server messages as JSON text through the city fixture and checks what they leave in the
 * ground records and the production map. Small builders assemble a reply, and a tuple taken from a
 * ground lets one assertion compare the whole record. Two kinds of test alternate: sound messages
 * must write exact values, while unsound ones must leave the earlier state in place. A refusal is
 * often told apart by its log line, which names the action. Some tests set up caches or old values
 * first, because otherwise a change, or its absence, would not show.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "CityFixture.h"
#include "app/Data/GameItemManager.h"

namespace {

using namespace harbor;
using Json = nlohmann::json;

class BuildingReplies : public testing_world::CityFixture {
  protected:
    // What the server writes to a ground: building id, level, server id, status, countdown, merge step.
    using Written = std::tuple<int, int, int64_t, int, int, int>;
    // The order follows Written: {3, 1, 503, 1, 45, 0} is building 3 at level 1 with server id
    // 503, status 1, a countdown of 45 and merge step 0.
    static Written written(int groundIdx) {
        const BuildingData& r = ground(groundIdx);
        return {r._buildingSheetIdx, r._buildingLevel, r._buildingServerUUID,
                r._buildingStatus,   r._buildingCD,    r._mergeStep};
    }
    // Declaring deliver here hides the overloads of the base class, so the text form needs its own
    // forwarder below. Without it a literal would convert to a Json string and go out wrapped in
    // an extra pair of quotes.
    void deliver(const Json& message) { CityFixture::deliver(message.dump()); }
    void deliver(const char* text) { CityFixture::deliver(text); }
};

// The countdown is a Json value, not an int, so that a test can pass 30.2, the text "120", a word
// or null. A ret of 1 means success.
Json buildReply(int actionId, int groundIdx, Json building, Json countdown = 30, int ret = 1) {
    return {{"ActionId", actionId}, {"ret", ret}, {"POS", groundIdx}, {"BD", building}, {"CD", countdown}};
}

Json building(int64_t serverId, int sheetIdx, int level, int status) {
    return {{"BUID", serverId}, {"CID", sheetIdx}, {"LV", level}, {"ST", status}};
}

TEST_F(BuildingReplies, BuildAndUpgradeRepliesWriteTheGroundWhenEverythingIsSound) {
    deliver(buildReply(1003, 3, building(503, 3, 1, 1), 45));
    EXPECT_EQ(written(3), Written(3, 1, 503, 1, 45, 0));
    EXPECT_EQ(ground(3).getBuildingLevelSheet()._level, 1);

    setBuilding(2, 3, BuildingStatus::FINISH);
    // Reads the level row once so that it is cached at level 3. Without this call the later check
    // for level 4 would pass even if the reply left an old row in the cache.
    ground(2).getBuildingLevelSheet();
    // The countdown arrives as the text "120" and is stored as the number 120. The reply carries
    // no merge step, so the ground keeps its 2.
    deliver(buildReply(1004, 2, building(902, 2, 4, 2), "120"));
    EXPECT_EQ(written(2), Written(2, 4, 902, 2, 120, 2));
    EXPECT_EQ(ground(2).getBuildingLevelSheet()._level, 4) << "the cached rows follow the new level";

    // A countdown with a fraction is kept in whole seconds, rounded up.
    deliver(buildReply(1004, 2, building(902, 2, 5, 2), 30.2));
    EXPECT_EQ(written(2), Written(2, 5, 902, 2, 31, 2));
    EXPECT_TRUE(logHas("UserData 1004: \"CD\" 30.2 is not whole, 31 is used"));
}

TEST_F(BuildingReplies, AnUnsoundBuildReplyChangesNothing) {
    struct Case {
        const char* what;
        Json reply;
        const char* logged;  // empty: nothing to say, a failure the screen reports
    };
    // The two actions want different levels: 1003 takes exactly level 1, 1004 a level above 1. A
    // level that passes this rule must still have a row in the table, which is why 1004 with level
    // 6 is refused later on.
    const std::vector<Case> cases = {
        {"a failure", buildReply(1003, 3, nullptr, nullptr, 5), ""},
        {"no building", buildReply(1003, 3, nullptr), "UserData 1003: no building object, skipped"},
        {"a build to level 2", buildReply(1003, 3, building(503, 3, 2, 1)),
         "UserData 1003: 从0到1级的建造目标等级必须为1, skipped"},
        {"an upgrade to level 1", buildReply(1004, 3, building(503, 3, 1, 2)),
         "UserData 1004: 从1到多的升级目标等级必须大于1, skipped"},
        {"status 3", buildReply(1003, 3, building(503, 3, 1, 3)),
         "UserData 1003: building status 3, skipped"},
        {"an unknown building", buildReply(1003, 3, building(503, 44, 1, 1)),
         "UserData 1003: building 44 is not in the building table, skipped"},
        {"a level without its row", buildReply(1004, 3, building(503, 3, 6, 2)),
         "UserData 1004: building 3 has no level 6, skipped"},
        {"a ground without a record", buildReply(1003, 5, building(503, 3, 1, 1)),
         "UserData 1003: ground 5 has no record, skipped"},
        {"no countdown", buildReply(1003, 3, building(503, 3, 1, 1), nullptr),
         "UserData 1003: no whole \"CD\", skipped"},
        {"a countdown as a word", buildReply(1003, 3, building(503, 3, 1, 1), "soon"),
         "UserData 1003: no whole \"CD\", skipped"},
        {"a status as a word", buildReply(1003, 3, {{"BUID", 503}, {"CID", 3}, {"LV", 1}, {"ST", "busy"}}),
         "UserData 1003: the building lacks a whole \"BUID\", \"CID\", \"LV\" or \"ST\", skipped"},
    };
    // Taken once, before the loop, so every reply is measured against the starting state and not
    // against what the previous reply left.
    const Written before = written(3);
    for (const Case& c : cases) {
        // Two rows expect the same countdown message, so an old line left in the log could satisfy
        // a later row.
        world.log().clear();
        deliver(c.reply);
        EXPECT_EQ(written(3), before) << c.what;
        // An empty text accepts any log; it does not demand that the log stay empty.
        EXPECT_TRUE(!*c.logged || logHas(c.logged)) << c.what;
    }
}

TEST_F(BuildingReplies, TheBuildCountdownRunsOnTheClockFromTheReply) {
    enterGame();
    // With a countdown of 2, the first one-second frame leaves 1 and sends nothing; the second
    // uses it up, and 1006 is then the one action sent.
    deliver(buildReply(1003, 3, building(503, 3, 1, 1), 2));
    world.frames(1, 1.0);
    EXPECT_EQ(ground(3).getCD(), 1);
    EXPECT_TRUE(world.sentActions().empty());
    world.frames(1, 1.0);
    EXPECT_EQ(world.sentActions(), std::vector<int>{1006});
}

TEST_F(BuildingReplies, TheFinishedPushWritesEachSoundGround) {
    setBuilding(2, 2, BuildingStatus::IN_UPGRADING, 12);
    setBuilding(3, 1, BuildingStatus::IN_BUILDING, 7);
    setBuilding(1, 1, BuildingStatus::IN_BUILDING, 9);
    ground(2).getBuildingLevelSheet();
    // One sound entry stands among three bad ones: a status of 5, a ground without a record and a
    // word in place of the building. Each entry is judged alone, so the bad ones must not keep
    // ground 2 from being written.
    deliver(Json{{"ActionId", 3335},
                 {"BL",
                  {{"2", building(902, 2, 2, 0)},
                   {"3", building(503, 3, 1, 5)},
                   {"8", building(808, 1, 1, 0)},
                   {"1", "done"}}}});
    // The push has no countdown for the building; the 12 set above still ends at 0 because status
    // 0 means finished.
    EXPECT_EQ(written(2), Written(2, 2, 902, 0, 0, 2));
    EXPECT_TRUE(ground(2).isBuildingFinish());
    EXPECT_EQ(ground(2).getBuildingLevelSheet()._level, 2);
    // The push offered server id 503. The 903 from setBuilding is still there, so no field was
    // written before the status was refused.
    EXPECT_EQ(written(3), Written(3, 1, 903, 1, 7, 1)) << "status 5 is no status";
    EXPECT_EQ(written(1), Written(1, 1, 901, 1, 9, 1));
    EXPECT_TRUE(logHas("UserData 3335: building status 5, skipped"));
    EXPECT_TRUE(logHas("UserData 3335: ground 8 has no record, skipped"));
}

TEST_F(BuildingReplies, MergeStepsFromASuccessfulReply) {
    deliver(Json{{"ActionId", 1005}, {"ret", 1}, {"POS", 4}, {"STEP", 2}});
    EXPECT_EQ(ground(4)._mergeStep, 2);
    // Four replies that must not move the step from 2: a failed one, a step of 4, one without a
    // step, and one for a ground that has no record.
    for (const Json& reply : {Json{{"ActionId", 1005}, {"ret", 0}, {"POS", 4}, {"STEP", 3}},
                              Json{{"ActionId", 1005}, {"ret", 1}, {"POS", 4}, {"STEP", 4}},
                              Json{{"ActionId", 1005}, {"ret", 1}, {"POS", 4}},
                              Json{{"ActionId", 1005}, {"ret", 1}, {"POS", 11}, {"STEP", 1}}})
        deliver(reply);
    EXPECT_EQ(ground(4)._mergeStep, 2);
    EXPECT_TRUE(logHas("UserData 1005: \"STEP\" is no merge step of ground 4, skipped"));
    EXPECT_TRUE(logHas("UserData 1005: ground 11 has no record, skipped"));
    // Position and step are accepted as numeric text too. Step 3 is in range, unlike 4, and makes
    // the ground ready to be built on.
    deliver(Json{{"ActionId", 1005}, {"ret", 1}, {"POS", "4"}, {"STEP", "3"}});
    EXPECT_TRUE(ground(4).isNeedBuild());
}

TEST_F(BuildingReplies, TapPoolsGoToTheFirstGroundOfTheBuilding) {
    // A marker value: the keys of "CN" are building ids, not ground numbers, and ground 4 holds
    // the same building as ground 2. Had the pool of 4 gone to both, this 1 would be lost.
    ground(4).setClickFetchCurrentStorageCount(1);
    deliver(R"({"ActionId":1013,"ret":1,"CN":{"3":7.5,"2":"4","77":3},"CD":{"3":99}})");
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 7.5);
    EXPECT_EQ(ground(2).getClickFetchCurrentStorageCount(), 4);
    EXPECT_EQ(ground(4).getClickFetchCurrentStorageCount(), 1) << "the second house";

    // A harvest reply is applied whatever its "ret"; one without pools changes nothing.
    deliver(R"({"ActionId":1014,"ret":0,"CN":{"3":2}})");
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 2);
    deliver(R"({"ActionId":1014,"ret":0})");
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 2);
    EXPECT_TRUE(logHas("UserData 1014 CN: absent, no pool changed"));
}

TEST_F(BuildingReplies, APeriodUpgradeReplacesProductionAndAddsTheNewGrounds) {
    GameItemManager& bag = *GameItemManager::getInstance();
    // Production of 101 is absent from the reply and that of 201 differs, so the comparison below
    // tells replacing from merging: 101 must vanish and 201 must go from 3 to 8.
    bag.setProduce(101, 12);
    bag.setProduce(201, 3);
    setBuilding(2, 3, BuildingStatus::FINISH);
    // Set before the upgrade to show that rewriting the ground's building keeps its staff; the
    // "MG" list {1, 2} in the reply leaves this list at {44}.
    ground(2)._adviserGuidTab = {44};
    ground(2)._employeeCount = 2;
    deliver(Json{{"ActionId", 1022},
                 {"ret", 1},
                 {"CT", 2},
                 {"PD", {{"201", 8}, {"301", 1.5}}},
                 {"MB",
                  {{"5", building(705, 5, 1, 0)},
                   {"2", {{"BUID", 902}, {"CID", 2}, {"LV", 4}, {"ST", 2}, {"MG", {1, 2}}}},
                   {"6", building(706, 4, 1, 7)},
                   {"12", building(712, 1, 1, 0)}}}});

    UserData* root = UserData::getInstance();
    EXPECT_EQ(root->getPeriod(), 2);
    EXPECT_EQ(root->getMapSize(), (MapSize{750, 2250}));
    EXPECT_EQ(bag._myProduceMap, (GameItemManager::ItemCountMap{{201, 8}, {301, 1.5}}));
    EXPECT_EQ(written(5), Written(5, 1, 705, 0, 0, 0));
    EXPECT_EQ(written(2), Written(2, 4, 902, 2, 0, 2));
    EXPECT_EQ(ground(2)._adviserGuidTab, std::vector<int64_t>{44}) << "advisers and workers stay";
    EXPECT_EQ(ground(2)._employeeCount, 2);
    // The entry for ground 6 is refused for its status 7, yet the upgrade itself has added the
    // ground. It therefore has a record, but an unbuilt one: level 0, server id 0, status INVALID.
    EXPECT_EQ(written(6), Written(4, 0, 0, BuildingStatus::INVALID, 0, 0));
    EXPECT_NE(registry().getBuildingData2(4), nullptr);
    EXPECT_TRUE(logHas("UserData 1022: building status 7, skipped"));
    EXPECT_TRUE(logHas("UserData 1022: ground 12 has no record, skipped"));
}

TEST_F(BuildingReplies, AFailedOrIncompletePeriodUpgradeChangesNothing) {
    GameItemManager& bag = *GameItemManager::getInstance();
    bag.setProduce(101, 12);
    // The second reply has a good period but no production, the third has production but period 0.
    // Both fields must be checked before either is stored, or the period or the 12 of item 101
    // would change.
    for (const Json& reply : {Json{{"ActionId", 1022}, {"ret", 0}, {"CT", 2}, {"PD", Json::object()}},
                              Json{{"ActionId", 1022}, {"ret", 1}, {"CT", 2}, {"MB", Json::object()}},
                              Json{{"ActionId", 1022}, {"ret", 1}, {"CT", 0}, {"PD", Json::object()}}})
        deliver(reply);
    EXPECT_EQ(UserData::getInstance()->getPeriod(), 1);
    EXPECT_EQ(bag.getProduce(101), 12);
    EXPECT_EQ(registry().getBuildingData2(5), nullptr);
    EXPECT_TRUE(logHas("UserData 1022: no \"PD\", skipped"));
    EXPECT_TRUE(logHas("UserData 1022: no period above 0 in \"CT\", skipped"));
}

}  // namespace
