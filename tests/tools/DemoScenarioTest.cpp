#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "runner/ScenarioRunner.h"
#include "support/MessageBuilders.h"

namespace {

using Json = nlohmann::json;

const std::string kDemo = std::string(HARBOR_RES_DIR) + "/scenarios/demo.jsonl";

// The demo's transcript, one object a line.
class DemoScenario : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ostringstream out, errors;
        exitCode_ = runner::runScenarioFile(kDemo, {}, out, errors);
        errors_ = errors.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) transcript_.push_back(Json::parse(line));
    }

    // Index of the first line at or after `from` with `key` whose text holds `fragment`; the end
    // when there is none.
    static size_t find(const std::string& key, const std::string& fragment, size_t from = 0) {
        for (size_t i = from; i < transcript_.size(); ++i) {
            const Json& line = transcript_[i];
            if (line.contains(key) &&
                (line[key].is_string() ? line[key].get<std::string>() : line[key].dump()).find(fragment) !=
                    std::string::npos)
                return i;
        }
        return transcript_.size();
    }
    // The first state dumped after the transcript line `from`, or the last one dumped before it.
    static Json stateAfter(size_t from) {
        for (size_t i = from; i < transcript_.size(); ++i)
            if (transcript_[i].contains("state")) return transcript_[i]["state"];
        return nullptr;
    }
    static Json stateBefore(size_t until) {
        for (size_t i = std::min(until, transcript_.size()); i-- > 0;)
            if (transcript_[i].contains("state")) return transcript_[i]["state"];
        return nullptr;
    }
    static std::vector<Json> lines(const std::string& key) {
        std::vector<Json> out;
        for (const Json& line : transcript_)
            if (line.contains(key)) out.push_back(line[key]);
        return out;
    }

    inline static int exitCode_ = -1;
    inline static std::string errors_;
    inline static std::vector<Json> transcript_;
};

TEST_F(DemoScenario, RunsToTheEndWithoutAFailure) {
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(errors_, "");
    EXPECT_EQ(find("log", "assert"), transcript_.size());
    EXPECT_EQ(find("log", "skipped"), transcript_.size());
}

TEST_F(DemoScenario, TheRequestsLeaveInTheOrderOfTheStart) {
    std::vector<int> sent;
    for (const Json& fields : lines("send")) sent.push_back(fields.back()[1].get<int>());
    // Login: countdowns, then pools. Entering: the sync. The two buildings in progress poll
    // their countdowns each second until they finish. The minute: the sync again.
    // The street event's reward, then the two purchase steps of ground 4, a building on it and
    // its upgrade, a worker hired and an adviser stationed there, then an adviser's level-up. The tech tab reads the research, speeds it up,
    // studies the next tech, reads its countdown and speeds it up. The mailbox: its list, the
    // opened mail, the claim. The period upgrade. The chat: the public list and the friends, a
    // line sent, the private conversations. A necklace put on. The market's two lists, then one
    // trade. The recruit tab's free draw.
    EXPECT_EQ(sent, (std::vector<int>{1006, 1013, 1002, 1006, 1006, 1006, 1002, 1030, 1005, 1005, 1003, 1004,
                                      1025, 1023, 1009, 1006, 1027, 1007, 1006, 1027, 1401, 1402, 1403, 1022, 2000, 1202,
                                      2001, 2004, 1016, 1033, 1033, 1021, 1012}));

    const size_t login = find("log", "actionId = 1001");
    EXPECT_EQ(find("send", "1006", login), login + 2);
    const size_t entered = find("log", "PushMainScene : begin");
    ASSERT_LT(login, entered);
    EXPECT_LT(find("send", "1002", entered), find("log", "PushMainScene : end"));
}

TEST_F(DemoScenario, AStreetEventCarComesAtTheFirstSecondOfTheGame) {
    const size_t car = find("log", "createCar eventHappenId = 1, eventDialogId = 1, pathId = 1");
    ASSERT_LT(car, transcript_.size());
    EXPECT_LT(find("log", "PushMainScene : end"), car);
    EXPECT_LT(car, find("log", "actionId = 3335"));
    // The next one comes only in the new period.
    EXPECT_GT(find("log", "createCar", car + 1), find("log", "actionId = 1022"));
}

TEST_F(DemoScenario, TheFirstSyncOpensTheOfflineReportAndThePlayerClosesIt) {
    const size_t opened = find("log", "sender = OfflineReportLayer", find("log", "PushMainScene : end"));
    ASSERT_LT(opened, transcript_.size());
    EXPECT_LT(find("log", "Net_Remove_Observer, sender = OfflineReportLayer", opened), transcript_.size());
    EXPECT_EQ(find("log", "Net_Add_Observer action = 1030, sender = OfflineReportLayer", opened + 1),
              transcript_.size());  // the minute's sync opens no second one
}

TEST_F(DemoScenario, TheCityProducesEverySecondOfTheMinute) {
    const std::vector<Json> states = lines("state");
    ASSERT_GE(states.size(), 2u);
    // Coin at 10 and food at 12 per five seconds: a fifth of that each whole second.
    EXPECT_EQ(states[0]["bag"]["items"]["2"]["2"], 5006);
    EXPECT_EQ(states[0]["bag"]["items"]["3"]["101"], 307.2);
    EXPECT_EQ(states[1]["bag"]["items"]["2"]["2"], 5120);
    EXPECT_EQ(states[1]["bag"]["items"]["3"]["101"], 444);
    // Finished by the push, and the tap pool of the farm grown from the reply's 12.
    EXPECT_EQ(states[0]["grounds"]["3"]["status"], 0);
    EXPECT_EQ(states[0]["grounds"]["3"]["pool"], 12.1);
    EXPECT_EQ(states[1]["techs"]["research"]["tech"], 103);
    // No mail screen was opened, so the list reply was not kept.
    EXPECT_TRUE(states[1]["mail"].is_null());
}

TEST_F(DemoScenario, TheStreetEventIsAnsweredAndItsRewardCollected) {
    const size_t reward = find("send", "1030");
    ASSERT_LT(reward, transcript_.size());
    const size_t popup = find("present", "CommonRewardLayer", reward);
    ASSERT_LT(popup, transcript_.size());
    const size_t collected = find("dismiss", "CommonRewardLayer", popup);
    ASSERT_LT(collected, transcript_.size());
    EXPECT_LT(find("dismiss", "RewardActionLayer", collected), transcript_.size());
    // The minute's 5120, a second more of production, and the 500 of the reward.
    const std::vector<Json> states = lines("state");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[2]["bag"]["items"]["2"]["2"], 5622);
}

TEST_F(DemoScenario, GroundFourIsBoughtOnItsStageMapThroughTwoNegotiations) {
    const size_t map = find("log", "Net_Add_Observer action = 1005, sender = MergeGroundLayer");
    ASSERT_LT(map, transcript_.size());
    const size_t second = find("send", R"(["POS",4],["STEP",2],["ActionId",1005])", map);
    const size_t result = find("present", "NegotiationOverLayer", second);
    ASSERT_LT(result, transcript_.size());
    const size_t third = find("send", R"(["POS",4],["STEP",3],["ActionId",1005])", result);
    ASSERT_LT(third, transcript_.size());
    // Closing the result of the last step closes the stage map; the build follows.
    const size_t closed = find("log", "Net_Remove_Observer, sender = MergeGroundLayer", third);
    EXPECT_LT(closed, find("send", R"(["POS",4],["ActionId",1003])"));
    EXPECT_EQ(find("toast", "", map), find("toast", "", closed));  // no failure and no shortfall on the way
}

TEST_F(DemoScenario, TheCityBuildsOnAnEmptyGroundAndUpgradesTheBuilding) {
    const size_t build = find("send", R"(["POS",4],["ActionId",1003])");
    ASSERT_LT(build, transcript_.size());
    // The finish closes the build screen and the ground opens again as the upgrade screen, whose
    // button sends the upgrade; its finish reopens the upgrade screen.
    const size_t finished = find("log", "actionId = 3335", build);
    const size_t upgradeScreen = find("log", "sender = UpgradeBuildingLayer", finished);
    const size_t upgrade = find("send", R"(["POS",4],["ActionId",1004])", upgradeScreen);
    ASSERT_LT(upgrade, transcript_.size());
    const size_t reopened = find("log", "Net_Add_Observer action = 1038, sender = UpgradeBuildingLayer",
                                 find("log", "actionId = 3335", upgrade));
    EXPECT_LT(reopened, transcript_.size());

    const Json ground = stateAfter(reopened)["grounds"]["4"];
    EXPECT_EQ(ground["building"], 4);
    EXPECT_EQ(ground["level"], 2);
    EXPECT_EQ(ground["status"], 0);
}

TEST_F(DemoScenario, TheAdviserTabOpensADetailWhoseButtonLevelsTheAdviserUp) {
    const size_t page = find("log", "Net_Add_Observer action = 1009, sender = AdviserLayer");
    ASSERT_LT(page, transcript_.size());
    const size_t detail = find("log", "Net_Add_Observer action = 1009, sender = AdviserDetailLayer", page);
    const size_t levelUp = find("send", R"(["UNIID",3002],["ActionId",1009])", detail);
    ASSERT_LT(levelUp, transcript_.size());
    const Json state = stateAfter(levelUp);
    const Json advisers = state["advisers"];
    EXPECT_EQ(advisers[0]["guid"], 3002) << "the page sorted the two stars first";
    EXPECT_EQ(advisers[0]["level"], 3);
    EXPECT_EQ(state["bag"]["items"]["4"]["411"], 4);
}

TEST_F(DemoScenario, TheCityMovesUpToPeriodTwoAndThePeriodReachedScreenShowsIt) {
    const size_t upgrade = find("send", R"([["ActionId",1022]])");
    ASSERT_LT(upgrade, transcript_.size());
    // The reply comes after the upgrade screen has gone; the map is rebuilt, then the period
    // reached screen is presented, and the player closes it.
    const size_t reply = find("log", "actionId = 1022", upgrade);
    const size_t reached = find("present", "UpgradePeriodOverLayer", reply);
    ASSERT_LT(reached, transcript_.size());
    EXPECT_LT(find("dismiss", "UpgradePeriodOverLayer", reached), transcript_.size());

    const Json state = stateAfter(reached);
    EXPECT_EQ(state["period"], 2);
    // The reward of leaving period 1 came in the bag change before the reply.
    EXPECT_EQ(state["bag"]["items"]["8"]["8001"], 3);
}

TEST_F(DemoScenario, TheTechTabStudiesATechAndSpeedsItUp) {
    const size_t first = find("send", R"(["TCID",103],["ActionId",1027])");
    ASSERT_LT(first, transcript_.size());
    const size_t finished = find("present", "TechStudyOverLayer", first);
    EXPECT_LT(finished, find("dismiss", "TechInfoLayer", first));
    const size_t study = find("send", R"(["TCID",104],["ActionId",1007])", finished);
    ASSERT_LT(study, transcript_.size());
    const size_t second = find("send", R"(["TCID",104],["ActionId",1027])", find("send", "1006", study));
    ASSERT_LT(second, transcript_.size());
    EXPECT_LT(find("present", "TechStudyOverLayer", second), transcript_.size());

    const Json state = stateAfter(second);
    EXPECT_EQ(state["techs"]["researched"], Json::parse("[101, 102, 103, 104]"));
    EXPECT_TRUE(state["techs"]["research"].is_null());
    // 8 diamonds for the first speed-up, 20 for the second.
    EXPECT_EQ(stateBefore(first)["bag"]["items"]["1"]["1"].get<double>() - state["bag"]["items"]["1"]["1"].get<double>(),
              28);
}

TEST_F(DemoScenario, TheChatOpensSendsALineAndShowsTheFriendsConversation) {
    const size_t opened = find("present", "ChatLayer");
    ASSERT_LT(opened, transcript_.size());
    EXPECT_LT(find("send", R"(["ActionId",2000])"), opened);
    const size_t said = find("send", R"(["W","大家好，我是新来的船长！"],["ActionId",2001])", opened);
    ASSERT_LT(said, transcript_.size());
    // The friend tab's page asks for the conversations when it first shows.
    const size_t page = find("log", "Net_Add_Observer action = 2004, sender = ChatFriendLayer", said);
    const size_t conversations = find("send", R"(["ActionId",2004])", page);
    EXPECT_LT(conversations, transcript_.size());
    EXPECT_LT(conversations, find("dismiss", "ChatLayer", opened)) << "open until the player leaves it";
}

TEST_F(DemoScenario, TheMarketAsksForBothListsAndATradeShowsItsReward) {
    const size_t lists = find("send", R"(["STP",0],["ActionId",1033])");
    ASSERT_LT(lists, transcript_.size());
    EXPECT_EQ(find("send", R"(["STP",1],["ActionId",1033])", lists), lists + 1);
    const size_t trade = find("send", R"(["SPID",10203],["NUM",1],["ActionId",1021])", lists);
    ASSERT_LT(trade, transcript_.size());
    const size_t popup = find("present", "CommonRewardLayer", trade);
    ASSERT_LT(popup, transcript_.size());
    EXPECT_LT(find("dismiss", "RewardActionLayer", popup), transcript_.size());
}

TEST(DemoScenarioFile, LogsInWithOurSampleSnapshot) {
    std::ifstream in(kDemo);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<runner::Step> steps = runner::parseScenario(text.str());
    auto login = std::ranges::find_if(
        steps, [](const runner::Step& s) { return s.kind == "recv" && s.body["recv"] == 1001; });
    ASSERT_NE(login, steps.end());
    EXPECT_EQ(Json::parse(login->body["msg"].dump()),
              Json::parse(testing_world::LoginSnapshotBuilder::sample().text()));
    EXPECT_EQ(std::ranges::count_if(steps,
                                    [](const runner::Step& s) {
                                        return s.kind == "entry" && s.body["entry"] == "LoadSheetScript";
                                    }),
              35);
}

TEST_F(DemoScenario, TheMailboxOpensTheRewardMailAndClaimsIt) {
    const size_t list = find("send", "1401");
    ASSERT_LT(list, transcript_.size());
    EXPECT_LT(find("present", "MailsLayer", list), find("log", "actionId = 1401", list));
    EXPECT_LT(find("send", R"(["MID",901],["ActionId",1402])", list), transcript_.size());
    const size_t claim = find("send", R"(["MID",901],["ActionId",1403])", list);
    ASSERT_LT(claim, transcript_.size());
    EXPECT_LT(find("present", "CommonRewardLayer", claim), transcript_.size());
    // The claim brings its 50 diamonds.
    const Json after = stateAfter(claim);
    EXPECT_EQ(after["bag"]["items"]["1"]["1"].get<double>() - stateBefore(list)["bag"]["items"]["1"]["1"].get<double>(),
              50);
    const Json mails = after["mail"];
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0]["id"], 901);
    EXPECT_EQ(mails[0]["read"], true);
    EXPECT_EQ(mails[0]["taken"], true);
}

TEST_F(DemoScenario, ThePickerPutsANecklaceOnAndTheDismissalOnlyPreviews) {
    const size_t picker = find("present", "PopChooseEquipmentLayer");
    ASSERT_LT(picker, transcript_.size());
    const size_t putOn = find("send", R"(["UNIID",3002],["EQPID",6302],["ActionId",1016])", picker);
    ASSERT_LT(putOn, transcript_.size());
    EXPECT_LT(find("dismiss", "PopChooseEquipmentLayer", putOn), transcript_.size());
    const size_t dialog = find("present", "ResureLayer", putOn);
    EXPECT_LT(find("dismiss", "ResureLayer", dialog), transcript_.size());
    EXPECT_EQ(find("send", R"(["ActionId",1024])", putOn), transcript_.size()) << "the dialog was only shown";
    const Json advisers = lines("state").back()["advisers"];
    EXPECT_EQ(advisers[0]["equipment"]["3"], 6302);
}

TEST_F(DemoScenario, TheRecruitTabDrawsForFreeAndRevealsTheNewAdviser) {
    const size_t page = find("log", "Net_Add_Observer action = 3336, sender = MeetLayer");
    ASSERT_LT(page, transcript_.size());
    const size_t draw = find("send", R"([["DT",1],["DC",1],["ActionId",1012]])", page);
    ASSERT_LT(draw, transcript_.size());
    EXPECT_LT(find("toast", "偶遇成功", draw), transcript_.size());
    const Json before = stateBefore(draw);
    const Json after = stateAfter(draw);
    ASSERT_EQ(after["advisers"].size(), before["advisers"].size() + 1);
    EXPECT_EQ(after["advisers"].back()["guid"], 3003);
    EXPECT_EQ(after["advisers"].back()["id"], 1004);
    EXPECT_EQ(after["bag"]["items"]["8"], before["bag"]["items"]["8"]) << "the free draw costs no ticket";
}

TEST_F(DemoScenario, ThePowerStationHiresAWorkerAndTakesAnAdviser) {
    const size_t hire = find("send", R"(["POS",4],["NUM",1],["ActionId",1025])");
    ASSERT_LT(hire, transcript_.size());
    const size_t chooser = find("present", "PopChooseAdviserLayer", hire);
    const size_t station = find("send", R"(["POS",4],["UNIID","[3001]"],["ActionId",1023])", chooser);
    ASSERT_LT(station, transcript_.size());
    EXPECT_LT(find("dismiss", "PopChooseAdviserLayer", station), transcript_.size());
    const Json ground = stateAfter(station)["grounds"]["4"];
    EXPECT_EQ(ground["workers"], 1);
    EXPECT_EQ(ground["advisers"], Json::parse("[3001]"));
}

}  // namespace
