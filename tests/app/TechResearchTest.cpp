/*
 * Feeds server reports about tech research to TechManager under a simulated clock and checks the
 * state it ends in, the requests it sends and what it logs. The fixture packages a four-row tech
 * table, starts the client on it and clears the log. Tests then deliver messages 1006, 1027 and
 * 3334 and move time with advance() or frames(). state() folds the studied id, the timer and the
 * remaining seconds into one phrase, so a test compares a single text instead of three fields that
 * have to agree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Data/TechManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/Tech/TechLayerUI.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;

// Techs 305 and 306 of period 3, 101 of period 1, 2105 of period 21.
const std::string kTechTable =
    "101 n d p 0 300 2 500 0 0 0 0 1 3 500 1 5\n"
    "305 n d p 0 120 2 500 0 0 0 0 3 7 800 1 5\n"
    "306 n d p 305 240 2 500 0 0 0 0 3 7 800 1 5\n"
    "2105 n d p 0 60 2 500 0 0 0 0 21 7 800 1 5\n";

// The tech page while it is open: records the popups it is asked to present.
struct TechPageProbe : TechLayerUI {
    // Keeps the ids in call order, so a test sees both which popup was asked for and that it was
    // asked for once.
    void presentTechStudyOverLayer(int techId) override { presented.push_back(techId); }
    std::vector<int> presented;
};

class TechResearch : public ::testing::Test {
  protected:
    // Runs from the initializer of `tech`, so the table is packaged and the client started before
    // any test body begins.
    TechManager& start() {
        files.packaged("C_tech.t1", kTechTable);
        world.startClient();
        // Drops the lines of the start-up, which leaves the log checks with what the test's own
        // messages caused.
        world.log().clear();
        return *TechManager::getInstance();
    }

    // "idle", "researching <id>" or "waiting <id>", from the fields and the timer.
    std::string state() const {
        // "idle with a timer", "overdue" and "stalled" are expected by no test: they name a timer
        // that disagrees with the id or the countdown, so a mismatch fails with a readable text.
        if (!tech.bStudyingTech()) return tech.isTimerRunning() ? "idle with a timer" : "idle";
        const std::string id = std::to_string(tech.getStudyingTechId());
        if (tech.isTimerRunning()) return tech.getTechStudyCD() > 0 ? "researching " + id : "overdue " + id;
        return tech.getTechStudyCD() <= 0 ? "waiting " + id : "stalled " + id;
    }

    // Counts the requests for the countdowns; each comparison adds 0 or 1.
    int sentSyncs() {
        int count = 0;
        for (int action : world.sentActions()) count += action == 1006;
        return count;
    }

    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
    // Has to stay below `world` and `files`: members are initialized in the order of declaration,
    // and start() uses both.
    TechManager& tech = start();
};

TEST_F(TechResearch, TimerAsksForTheCountdownsOnceTheResearchEnds) {
    ASSERT_FALSE(isEnterGame()) << "the research timer runs before the game is entered";
    // "TCDS" maps a tech id to the seconds left, here the whole 120 of tech 305.
    world.deliver(R"({"ActionId":1006,"ret":1,"TCDS":{"305":120}})", 1006);
    EXPECT_EQ(state(), "researching 305");
    EXPECT_NEAR(tech.getTechStudyCD(), 120, 1e-6);

    world.advance(60);
    EXPECT_NEAR(tech.getTechStudyCD(), 60, 0.05);
    // 119.5 of the 120 seconds have gone, so nothing is asked yet; the next 1.6 seconds cross the
    // end.
    world.advance(59.5);
    EXPECT_EQ(sentSyncs(), 0);
    world.advance(1.6);
    EXPECT_EQ(world.sentActions(), (std::vector<int>{1006}));
    EXPECT_EQ(state(), "waiting 305");

    // The reply that no longer names it leaves the research waiting for the finished push.
    world.advance(30);
    world.deliver(R"({"ActionId":1006,"ret":1})", 1006);
    world.advance(5);
    EXPECT_EQ(state(), "waiting 305");
    EXPECT_EQ(sentSyncs(), 1);
    EXPECT_FALSE(tech.bStudyTechOver(305));

    // Only this push ends the waiting state and records the tech as researched.
    world.deliver(R"({"ActionId":3334,"TE":[305]})", 3334);
    EXPECT_EQ(state(), "idle");
    EXPECT_TRUE(tech.bStudyTechOver(305));
}

TEST_F(TechResearch, AFrameLandingExactlyOnTheEndAsksOnce) {
    world.deliver(R"({"ActionId":1006,"ret":1,"TCDS":{"305":3}})", 1006);
    world.frames(2, 1.0);
    EXPECT_EQ(sentSyncs(), 0);
    world.frames(1, 1.0);  // now is the end time itself
    EXPECT_EQ(sentSyncs(), 1);
    EXPECT_EQ(state(), "waiting 305");
    // Further frames while waiting send no second request.
    world.frames(3, 1.0);
    EXPECT_EQ(sentSyncs(), 1);
}

// A 1006 report is read whatever its "ret", while 1027 counts only with "ret" 1. A readable report
// that names no tech ends a running research but leaves a waiting one, which only 3334 finishes.
TEST_F(TechResearch, ReportsMoveTheResearchBetweenItsStates) {
    struct Case {
        const char* from;  // the report that sets the starting state, none for idle
        const char* message;
        const char* after;
    };
    const char* researching = R"({"ActionId":1006,"TCDS":{"305":120}})";
    // Zero seconds left puts the tech straight into waiting, without a timer.
    const char* waiting = R"({"ActionId":1006,"TCDS":{"305":0}})";
    const std::vector<Case> cases = {
        {nullptr, R"({"ActionId":1006,"ret":0,"TCDS":{"306":30}})", "researching 306"},
        {nullptr, R"({"ActionId":1006,"TCDS":{"306":-4}})", "waiting 306"},
        {nullptr, R"({"ActionId":1006})", "idle"},
        {nullptr, R"({"ActionId":1027,"ret":1,"TCDS":{"306":30}})", "researching 306"},
        {nullptr, R"({"ActionId":1027,"ret":0,"TCDS":{"306":30}})", "idle"},
        {researching, R"({"ActionId":1006,"TCDS":{"305":40}})", "researching 305"},
        {researching, R"({"ActionId":1006,"TCDS":{"305":0}})", "waiting 305"},
        {researching, R"({"ActionId":1006,"ret":1})", "idle"},
        {researching, R"({"ActionId":1006,"TCDS":{}})", "idle"},
        {researching, R"({"ActionId":1006,"TCDS":null})", "idle"},
        {researching, R"({"ActionId":1006,"TCDS":[]})", "idle"},
        {researching, R"({"ActionId":1027,"ret":1})", "idle"},
        {researching, R"({"ActionId":1027,"ret":6})", "researching 305"},
        {researching, R"({"ActionId":3334,"TE":[305]})", "idle"},
        // Reports that do not read change nothing.
        {researching, R"({"ActionId":1006,"TCDS":{"9999":30}})", "researching 305"},
        {researching, R"({"ActionId":1006,"TCDS":{"305":"soon"}})", "researching 305"},
        {researching, R"({"ActionId":1006,"TCDS":"305"})", "researching 305"},
        {researching, R"({"ActionId":3334})", "researching 305"},
        {waiting, R"({"ActionId":1006})", "waiting 305"},
        {waiting, R"({"ActionId":1027,"ret":1})", "waiting 305"},
        {waiting, R"({"ActionId":1006,"TCDS":{"305":15}})", "researching 305"},
        {waiting, R"({"ActionId":3334,"TE":[305]})", "idle"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row left, so no row depends on the one before it.
        tech.setStudyingTech(0, 0);
        if (c.from) world.deliver(c.from, 1006);
        world.deliver(c.message, nlohmann::json::parse(c.message)["ActionId"].get<int>());
        EXPECT_EQ(state(), c.after) << (c.from ? c.from : "idle") << " then " << c.message;
    }
    world.advance(3);
    EXPECT_EQ(sentSyncs(), 0) << "no timer was left behind";
    // Written by the row with tech 9999. The rows with unreadable values must not let an error
    // escape to the net observer either.
    EXPECT_TRUE(world.log().contains("TechManager 1006 TCDS: tech 9999 is not in the tech table, skipped"));
    EXPECT_FALSE(world.log().contains("Net observer failed"));
}

TEST_F(TechResearch, FinishedResearchPopupNowOrOwedToTheNextOpening) {
    // No page is open, so the popup for 305 is owed and its id is kept until it is reset.
    world.deliver(R"({"ActionId":3334,"TE":[305,306]})", 3334);
    EXPECT_TRUE(tech.bStudyTechOver(305));
    EXPECT_FALSE(tech.bStudyTechOver(306)) << "only the first id counts";
    EXPECT_EQ(tech.getShowOverTechId(), 305);
    tech.resetShowOverTechId();
    EXPECT_EQ(tech.getShowOverTechId(), 0);

    {
        // The page lives only to the end of this block; meanwhile popups go to it at once and none
        // is owed.
        TechPageProbe page;
        // An id sent as text is read like a number.
        world.deliver(R"({"ActionId":3334,"TE":["306"]})", 3334);
        EXPECT_EQ(page.presented, (std::vector<int>{306}));
        EXPECT_EQ(tech.getShowOverTechId(), 0);

        // A tech the table lacks is recorded nowhere and shows nothing.
        world.deliver(R"({"ActionId":3334,"TE":[9999]})", 3334);
        EXPECT_EQ(page.presented, (std::vector<int>{306}));
        EXPECT_FALSE(tech.bStudyTechOver(9999));
        EXPECT_TRUE(world.log().contains("TechManager: tech 9999 is not in the tech table, not recorded"));
    }
    world.deliver(R"({"ActionId":3334,"TE":[]})", 3334);
    EXPECT_EQ(tech.getShowOverTechId(), 0);
    EXPECT_TRUE(world.log().contains("TechManager 3334: no tech in \"TE\", skipped"));
}

TEST_F(TechResearch, ResearchedTechsPerPeriodOnceEach) {
    EXPECT_EQ(tech.getOverTechByPeriod(3), nullptr) << "no lists before the first reset";
    tech.resetOverTechData();
    ASSERT_NE(tech.getOverTechByPeriod(3), nullptr);
    EXPECT_TRUE(tech.getOverTechByPeriod(3)->empty());
    // Period 20 has a list after the reset, 21 and 0 have none; a caller has to allow for null.
    EXPECT_NE(tech.getOverTechByPeriod(20), nullptr);
    EXPECT_EQ(tech.getOverTechByPeriod(21), nullptr);
    EXPECT_EQ(tech.getOverTechByPeriod(0), nullptr);

    // 306 comes by a direct call and 305 by a push. Both reach the same list, and the repeats
    // below change neither its order nor its length.
    tech.addOverTech(306);
    world.deliver(R"({"ActionId":3334,"TE":[305]})", 3334);
    world.deliver(R"({"ActionId":3334,"TE":[305]})", 3334);
    tech.addOverTech(306);
    EXPECT_EQ(*tech.getOverTechByPeriod(3), (std::vector<int>{306, 305}));
    // A period outside the lists gets its list with its first tech.
    tech.addOverTech(2105);
    ASSERT_NE(tech.getOverTechByPeriod(21), nullptr);
    EXPECT_EQ(*tech.getOverTechByPeriod(21), (std::vector<int>{2105}));
    // 305, 306 and 2105, each once in spite of the repeats.
    EXPECT_EQ(tech._myTechMap.size(), 3u);

    // The list handed out is the manager's own.
    const std::vector<int>* period3 = tech.getOverTechByPeriod(3);
    // 101 goes to period 1, so the pointer to the list of period 3 has to stay the same.
    tech.addOverTech(101);
    EXPECT_EQ(period3, tech.getOverTechByPeriod(3));
    tech.resetOverTechData();
    EXPECT_TRUE(tech._myTechMap.empty());
    EXPECT_TRUE(tech.getOverTechByPeriod(1)->empty());
}

}  // namespace
