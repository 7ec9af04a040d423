/*
 * Delivers login snapshots to a started client and compares the resulting player state with
 * expected JSON. A builder supplies the sample or an altered copy, the text goes in as the
 * handshake reply, and the dump of the player state is then looked up path by path. The tests set
 * out how much a bad input costs: a bad entry is skipped alone, a block lacking something it needs
 * is skipped whole, and a first login without a period applies nothing and sends no requests. A
 * second snapshot replaces part of the state and adds to the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "app/UI/Layers/MainScene.h"
#include "main.h"
#include "runner/PlayerStateDump.h"
#include "support/MessageBuilders.h"
#include "support/TestWorld.h"

namespace {

using testing_world::LoginSnapshotBuilder;
using testing_world::TestWorld;
using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// A path into the state dump and the value expected there, as JSON text.
struct Expect {
    // A JSON pointer such as "/bag/items/2/2", which steps through object keys and array positions
    // alike.
    const char* path;
    // Parsed before comparing, so "5000" is the number 5000, and an expected string needs quotes
    // of its own inside the text.
    const char* value;
};

// The player state as plain JSON, so objects compare whatever their key order.
Json state() {
    return Json::parse(runner::dumpPlayerState().dump());
}

void expectState(const std::vector<Expect>& expects, const std::string& context = {}) {
    // The dump is taken once, so all paths of one call are judged against the same moment.
    const Json now = state();
    for (const Expect& e : expects) {
        const Json::json_pointer path(e.path);
        // The path is tested first because at() on a constant JSON value throws when it is absent.
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(now.contains(path)) << context << " " << e.path << " in " << now.dump();
        EXPECT_EQ(now.at(path), Json::parse(e.value)) << context << " " << e.path;
    }
}

// A started client on the packaged tables; the host clock stands at 50 when the login arrives.
class LoginSnapshot : public ::testing::Test {
  protected:
    LoginSnapshot() {
        world.startClient();
        // Times in the expected state depend on this value. The union's rejoinAt of 170 is the
        // clock plus a wait, 50 + 120; in the second-snapshot test, at clock 60 with no wait, it
        // is 60.
        world.clock().advance(50);
    }
    void login(const LoginSnapshotBuilder& snapshot) {
        // Cleared first so that sentActions() holds only what this login and the steps after it
        // caused.
        world.clearSent();
        world.deliver(snapshot.text(), harbor::K_SOCKET_SHAKEHAND_GAME);
    }

    TestWorld world;
};

TEST_F(LoginSnapshot, OurSampleFillsEveryManagerAndAsksForCountdownsThenPools) {
    login(LoginSnapshotBuilder::sample());
    // The order of the two requests is part of the check, since the vectors are compared element
    // by element.
    EXPECT_EQ(world.sentActions(), (std::vector<int>{harbor::K_SOCKET_GET_WORKING_TECH_BUILDING,
                                                     harbor::K_SOCKET_GET_CLICK_FETCH_INFO}));
    // Bag items are grouped by kind and then by id. Ground 4 has a merge step but no building
    // record, so it shows the values of an unbuilt ground: buid 0, level 0 and status -1. Ground 5
    // has neither and stays at merge 0.
    expectState({
        {"/period", "1"},
        {"/user", R"({"id": 10001, "name": "海港船长"})"},
        {"/bag/items",
         R"({"1": {"1": 120}, "2": {"2": 5000}, "3": {"100": 40, "101": 300, "102": 20.5},
             "4": {"201": 50, "301": 30, "411": 6}, "6": {"6101": 1}, "8": {"8001": 2}})"},
        {"/bag/produce", R"({"2": 10, "100": 2, "101": 12})"},
        {"/bag/obtained", R"({"1": 300, "2": 20000})"},
        {"/grounds/1",
         R"({"merge": 1, "building": 1, "buid": 5001, "level": 3, "status": 0, "cd": 0, "workers": 2,
             "advisers": [3001], "pool": 0})"},
        {"/grounds/2",
         R"({"merge": 2, "building": 2, "buid": 5002, "level": 2, "status": 2, "cd": 0, "workers": 1,
             "advisers": [], "pool": 0})"},
        // Being built at login: the target level, and no countdown, which the snapshot lacks.
        {"/grounds/3",
         R"({"merge": 3, "building": 3, "buid": 5003, "level": 1, "status": 1, "cd": 0, "workers": 0,
             "advisers": [], "pool": 0})"},
        {"/grounds/4",
         R"({"merge": 1, "building": 4, "buid": 0, "level": 0, "status": -1, "cd": 0, "workers": 0,
             "advisers": [], "pool": 0})"},
        {"/grounds/5/merge", "0"},
        {"/advisers",
         R"([{"guid": 3002, "id": 1003, "level": 2, "title": 1, "skill": 1, "equipment": {}, "building": 0},
             {"guid": 3001, "id": 1001, "level": 5, "title": 2, "skill": 3, "equipment": {"1": 6101},
              "building": 1}])"},
        {"/techs", R"({"researched": [101, 102], "research": null})"},
        {"/quests",
         R"({"main": 2, "progress": {"1": 5, "3": 1}, "claimed": {"1": [1]}, "items": {"9001": 4},
             "achievements": {"1": [1, 2], "3": [1]}})"},
        {"/shop", R"({"buys": {"10101": 1, "10104": 2}, "sells": {"10111": 3}, "refreshes": {"0": 1},
                      "monthCardEnd": 0})"},
        {"/union/id", "0"},
        {"/union/rank", "0"},
        {"/union/rejoinAt", "170"},
        {"/union/applied", "[7002, 7003]"},
        {"/union/signedIn", "false"},
        {"/union/openedRedPackets", "[]"},
        {"/mail", "null"},
    });
    // Path lookups would not notice a surplus ground, so the number of grounds is checked as well.
    EXPECT_EQ(Json(state()["grounds"]).size(), 5u);
}

TEST_F(LoginSnapshot, MergeStepsApplyAfterTheBuildingsWhateverTheTextOrder) {
    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
    Ordered& bdm = snapshot.userdata()["BDM"];
    // The ordered JSON type writes keys in the order they were inserted, so rebuilding the block
    // puts the merge steps ahead of the buildings in the text. The new object is complete before
    // the assignment, so reading the old values from bdm here is fine.
    bdm = Ordered{{"LS", bdm["LS"]}, {"MB", bdm["MB"]}, {"CT", bdm["CT"]}};
    login(snapshot);
    expectState({{"/grounds/1/merge", "1"}, {"/grounds/3/merge", "3"}, {"/grounds/3/status", "1"}});
}

// Each case changes the sample; the paths show what the change did and that the rest applied.
TEST(LoginSnapshotChecks, BadEntriesAndBlocksAreSkippedAndTheRestApplies) {
    struct Case {
        const char* name;
        std::function<void(Ordered&)> change;
        std::vector<Expect> expects;
        // Whether the login is expected to send its two requests. It is false for the cases in
        // which the login as a whole is refused.
        bool sent = true;
    };
    const std::vector<Case> cases = {
        {"a merge step of a ground without a record",
         [](Ordered& u) { u["BDM"]["LS"]["9"] = 1; },
         {{"/grounds/1/merge", "1"}, {"/bag/items/2/2", "5000"}}},
        {"a merge step beyond the ground's steps",
         [](Ordered& u) { u["BDM"]["LS"]["1"] = 4; },
         {{"/grounds/1/merge", "0"}}},
        {"kind 0, item 0, an item the table lacks",
         [](Ordered& u) {
             // Item 2 is a real item, so only the kind 0 above it is wrong. The group must vanish
             // without adding 7 to the 5000 held under kind 2.
             u["GIM"]["GI"]["0"] = {{"2", 7}};
             u["GIM"]["GI"]["4"]["77"] = 3;
             u["GIM"]["GI"]["4"]["0"] = 3;
             u["GIM"]["PD"]["0"] = 9;
         },
         {{"/bag/items/2", R"({"2": 5000})"},
          {"/bag/items/4", R"({"201": 50, "301": 30, "411": 6})"},
          {"/bag/produce", R"({"2": 10, "100": 2, "101": 12})"}}},
        {"numbers and ids sent as text",
         [](Ordered& u) {
             // Text is accepted for numbers, and a fraction in it survives. The application id of
             // 90000000001 is larger than a 32-bit integer can hold, so it also shows that such
             // ids are kept at full width.
             u["GIM"]["GI"]["2"]["2"] = "5000.5";
             u["BDM"]["CT"] = "1";
             u["BDM"]["MB"]["1"]["LV"] = "2";
             u["MUM"]["AL"] = {"90000000001"};
         },
         {{"/bag/items/2/2", "5000.5"}, {"/grounds/1/level", "2"}, {"/union/applied", "[90000000001]"}}},
        {"no red packets, no shop lists",
         [](Ordered& u) {
             // The red packet list may be absent without harm to its block, unlike the
             // applications list, whose absence in a later case costs the whole union block.
             u["MUM"].erase("RTC");
             u["MSH"] = Ordered::object();
         },
         {{"/union/openedRedPackets", "[]"},
          {"/shop/buys", "{}"},
          {"/shop/sells", "{}"},
          {"/shop/refreshes", "{}"}}},
        {"a shop list other than buys and sells",
         [](Ordered& u) {
             // The nested braces make an object with the single entry "10101": 5. If this unknown
             // list were merged into the buys, 10101 would read 5 or 6 instead of 1.
             u["MSH"]["SBC"]["2"] = {{"10101", 5}};
         },
         {{"/shop/buys", R"({"10101": 1, "10104": 2})"}, {"/shop/sells", R"({"10111": 3})"}}},
        {"grounds the period lacks, a status of 3, a building and a level the tables lack",
         [](Ordered& u) {
             Ordered& mb = u["BDM"]["MB"];
             // The record is complete, so the only thing wrong with it is that the period has no
             // ground 7.
             mb["7"] = {{"BUID", 5007},           {"CID", 7}, {"LV", 1}, {"ST", 0},
                        {"MG", Ordered::array()}, {"WK", 0}};
             // Each of these three grounds falls back to its unbuilt values. Ground 2 still shows
             // building 2, which therefore does not come from the refused record with 99. The
             // merge step of ground 4 and the first adviser prove that the rest was applied.
             mb["1"]["ST"] = 3;
             mb["2"]["CID"] = 99;
             mb["3"]["LV"] = 40;
         },
         {{"/grounds/1/status", "-1"},
          {"/grounds/2/building", "2"},
          {"/grounds/2/buid", "0"},
          {"/grounds/3/level", "0"},
          {"/grounds/4/merge", "1"},
          {"/advisers/0/guid", "3002"}}},
        {"a building without its workers",
         [](Ordered& u) { u["BDM"]["MB"]["1"].erase("WK"); },
         {{"/grounds/1/buid", "0"}}},
        {"stationed advisers keep their order",
         [](Ordered& u) {
             // The guids are in falling order, so sorting them on the way in would be noticed.
             u["BDM"]["MB"]["1"]["MG"] = {3002, 3001};
         },
         {{"/grounds/1/advisers", "[3002, 3001]"}}},
        // A first login without a period fails whole: nothing applied, nothing asked for.
        {"no building block",
         [](Ordered& u) { u.erase("BDM"); },
         {{"/period", "0"}, {"/grounds", "{}"}, {"/techs/researched", "[]"}},
         false},
        {"a period of 0",
         [](Ordered& u) { u["BDM"]["CT"] = 0; },
         {{"/period", "0"}, {"/grounds", "{}"}, {"/bag/items", "{}"}},
         false},
        {"a building block of the wrong type",
         [](Ordered& u) { u["BDM"] = "1"; },
         {{"/period", "0"}, {"/advisers", "[]"}},
         false},
        {"a union block without its applications",
         [](Ordered& u) { u["MUM"].erase("AL"); },
         {{"/union/rejoinAt", "0"}, {"/union/applied", "[]"}, {"/quests/main", "2"}}},
        {"an adviser block of the wrong type",
         [](Ordered& u) { u["MMM"] = Ordered::array(); },
         {{"/advisers", "[]"}}},
        {"an adviser without its level",
         [](Ordered& u) { u["MMM"]["MM"][0].erase("LV"); },
         {{"/advisers/0/guid", "3001"}}},
        {"no user data", [](Ordered& u) { u = nullptr; }, {{"/period", "0"}, {"/bag/items", "{}"}}, false},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, because state left by an earlier login would change
        // the outcome: a refused snapshot after a good one would show the old values instead of
        // empty ones.
        TestWorld fresh;
        fresh.startClient();
        fresh.clock().advance(50);
        LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
        // userdata() gives access to the builder's own data, so the change has to be made before
        // text() is called.
        c.change(snapshot.userdata());
        fresh.deliver(snapshot.text(), harbor::K_SOCKET_SHAKEHAND_GAME);
        expectState(c.expects, c.name);
        EXPECT_EQ(fresh.sentActions().size(), c.sent ? 2u : 0u) << c.name;
        // Bad data has to be skipped without raising an assertion, which would leave its message
        // in the log.
        EXPECT_FALSE(fresh.log().contains("assert")) << c.name;
    }
}

TEST_F(LoginSnapshot, AFailedFirstLoginShowsNothingAndTheNextSnapshotStartsTheGame) {
    LoginSnapshotBuilder broken = LoginSnapshotBuilder::sample();
    // The building block stays, but without the value that gives the period, which is enough to
    // refuse the entire login.
    broken.userdata()["BDM"].erase("CT");
    login(broken);
    EXPECT_TRUE(world.log().contains(
        "onSocketShakeHand: the login failed, \"BDM\" gives no period; nothing applied"));
    EXPECT_TRUE(world.sentActions().empty());
    // The host shows the main scene only after a login the client took.
    EXPECT_FALSE(harbor::UserData::getInstance()->isLoginApplied());
    EXPECT_EQ(harbor::MainScene::getInstance(), nullptr);

    login(LoginSnapshotBuilder::sample());
    ASSERT_TRUE(harbor::UserData::getInstance()->isLoginApplied());
    harbor::PushMainScene();
    ASSERT_NE(harbor::MainScene::getInstance(), nullptr);
    // Nothing was cleared after the good login, so this list holds its two requests followed by
    // whatever the main scene sent. The counts below make sure that the main scene does not ask
    // for either a second time.
    const std::vector<int> sent = world.sentActions();
    // This must stop the test when it fails, since begin() + 2 below would otherwise run past the
    // end.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + 2), (std::vector<int>{1006, 1013}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1006), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1013), 1);
    expectState({{"/period", "1"}, {"/techs/researched", "[101, 102]"}});
}

TEST_F(LoginSnapshot, AMalformedBlockOfASecondSnapshotLeavesTheFirstOnesState) {
    login(LoginSnapshotBuilder::sample());
    LoginSnapshotBuilder second = LoginSnapshotBuilder::sample();
    // Within one block it is all or nothing. The item list on the next line is well formed and
    // would set item 2 to 1, but the unusable production list beside it makes the client refuse
    // both, so 5000 remains. The quest block likewise loses its other changes once one required
    // list is gone.
    second.userdata()["GIM"]["PD"] = "fast";
    second.userdata()["GIM"]["GI"] = {{"2", {{"2", 1}}}};
    second.userdata()["TECM"]["MT"] = "101,102";
    second.userdata()["MTM"].erase("MTI");
    second.userdata()["MTM"]["DV"] = Ordered::object();
    login(second);
    expectState({{"/bag/items/2/2", "5000"},
                 {"/bag/produce/101", "12"},
                 {"/techs/researched", "[101, 102]"},
                 {"/quests/progress", R"({"1": 5, "3": 1})"}});
}

TEST_F(LoginSnapshot, ASecondSnapshotReplacesSomeStateAndAddsToTheRest) {
    LoginSnapshotBuilder first = LoginSnapshotBuilder::sample();
    // These additions give the donations, the sign-in mark and the opened red packets a value that
    // differs from the empty one, so that the second login visibly keeps or resets them.
    first.userdata()["MUM"]["DL"] = {2};
    first.userdata()["MUM"]["US"] = true;
    first.userdata()["MUM"]["RTC"] = {88001};
    login(first);
    world.clock().advance(10);
    LoginSnapshotBuilder second;
    // Key "1" is the sells list. It gains 10112 beside the 10111 from the first login, whereas the
    // buys, absent here, end up empty.
    second.userdata()["MSH"]["SBC"] = {{"1", {{"10112", 1}}}};
    login(second);
    EXPECT_EQ(world.sentActions().size(), 2u);
    expectState({
        // replaced
        {"/bag/items", "{}"},
        {"/bag/produce", "{}"},
        {"/grounds/1",
         R"({"merge": 0, "building": 1, "buid": 0, "level": 0, "status": -1, "cd": 0, "workers": 0,
                           "advisers": [], "pool": 0})"},
        {"/techs/researched", "[]"},
        {"/advisers", "[]"},
        {"/shop/buys", "{}"},
        {"/quests/progress", "{}"},
        {"/quests/claimed", "{}"},
        {"/quests/main", "1"},
        {"/union/applied", "[]"},
        {"/union/rejoinAt", "60"},
        {"/union/signedIn", "false"},
        {"/union/openedRedPackets", "[]"},
        // added to, key by key
        {"/bag/obtained", R"({"1": 300, "2": 20000})"},
        {"/shop/sells", R"({"10111": 3, "10112": 1})"},
        {"/shop/refreshes", R"({"0": 1})"},
        {"/quests/items", R"({"9001": 4})"},
        {"/quests/achievements", R"({"1": [1, 2], "3": [1]})"},
        {"/union/donations", "[2]"},
    });
}

}  // namespace
