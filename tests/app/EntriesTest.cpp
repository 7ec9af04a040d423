/*
 * Runs the program's entry functions in a TestWorld and judges them mostly by its log: exact
 * lines, their order, or their absence. main() resets the sheet counter and loads the module
 * groups before it creates UserData; the table steps advance that same global counter, so their
 * test calls main() first. The scene push is checked once with its layouts and once without, where
 * the guard turns the failure into a log line. The last test runs a short scenario and searches
 * its whole transcript.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "TCPManager.h"
#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/Headers.h"
#include "app/UI/Layers/MainScene.h"
#include "host/FileUtils.h"
#include "host/UIManager.h"
#include "main.h"
#include "runner/ScenarioRunner.h"
#include "support/AssertionMessage.h"
#include "support/MessageBuilders.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

class Entries : public testing::Test {
  protected:
    // Gives the first exact match. An absent line yields the number of lines, so a caller has to
    // rule that value out before it compares positions.
    size_t indexOf(const std::string& line) {
        const auto& lines = world.log().lines();
        return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
    testing_world::TestWorld world;
};

TEST_F(Entries, MainSetsUpTheHostAndLoadsEveryModuleBeforeUserData) {
    // Both start with values other than the 1 and false expected below, so the checks prove that
    // main() writes them.
    gCurrentSheetIdx = 7;  // a leftover of an earlier run
    gIsEnterGame = true;

    harbor::main();

    auto& files = host::FileUtils::getInstance();
    EXPECT_FALSE(files.isPopupNotify());
    const auto& paths = files.getSearchPaths();
    // Stops here with fewer than two entries, since size() - 2 is unsigned and would wrap round to
    // a huge index.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[paths.size() - 2], "src/");
    EXPECT_EQ(paths.back(), "sound/");
    EXPECT_EQ(gCurrentSheetIdx, 1);
    EXPECT_FALSE(isEnterGame());

    // The engine settings, the message entry, then the groups in order, all before UserData.
    const size_t config =
        indexOf("config: diagnostic level 2, frame-rate display on; the host has neither to set");
    // An absent line has the index size(), which would satisfy the next comparison, so its
    // presence is settled first.
    ASSERT_LT(indexOf("TCPManager Seccess!"), world.log().lines().size());
    EXPECT_LT(config, indexOf("TCPManager Seccess!"));
    EXPECT_GT(config, indexOf("harbor: start"));
    size_t previous = indexOf("TCPManager Seccess!");
    for (const HeaderGroup& group : Headers) {
        // The space and bracket after the title keep a title that begins a longer one from
        // matching the wrong line.
        std::string prefix = "Headers: " + std::string(group.title) + " (";
        size_t at = world.log().lines().size();
        for (size_t i = 0; i < world.log().lines().size(); ++i)
            if (world.log().lines()[i].rfind(prefix, 0) == 0) at = i;
        // Each group's line must stand after the one before it; previous starts at the message
        // entry and ends at the last group, which the first table read has to follow.
        ASSERT_LT(at, world.log().lines().size()) << group.title;
        EXPECT_GT(at, previous) << group.title;
        previous = at;
    }
    // UserData last: its tables, its managers, and its own handlers at the very end.
    ASSERT_TRUE(UserData::hasInstance());
    const auto& lines = world.log().lines();
    auto firstRead = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("getDataSourceString ", 0) == 0;
    });
    ASSERT_NE(firstRead, lines.end());
    EXPECT_GT(static_cast<size_t>(firstRead - lines.begin()), previous);
    EXPECT_EQ(lines.back(), "Net_Add_Observer action = 3330, sender = UserData");
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(Entries, MainCreatesThePlayerStateOnce) {
    harbor::main();
    // The first call's UserData still exists in this world, so the second call stops at the
    // assertion.
    EXPECT_EQ(testing_world::assertionMessageOf([] { harbor::main(); }),
              "assert:a second UserData is created");
}

TEST(ModuleLoadList, GroupsAndModulesInLoadOrder) {
    ASSERT_EQ(Headers.size(), 18u);
    size_t modules = 0;
    for (const auto& g : Headers) modules += g.modules.size();
    EXPECT_EQ(modules, 176u);
    const auto& vocabulary = Headers.front();
    EXPECT_EQ(vocabulary.folder, "src/app/");
    ASSERT_EQ(vocabulary.modules.size(), 3u);
    EXPECT_EQ(vocabulary.modules[0].name, "CommonEnum");
    EXPECT_EQ(vocabulary.modules[1].name, "CommonDef");
    EXPECT_EQ(vocabulary.modules[2].name, "GlobalFunction");
    EXPECT_EQ(Headers[6].title, "period screens");
    EXPECT_EQ(Headers[6].modules[4].name, "ArrowFlow5Layer");
    EXPECT_EQ(Headers[13].modules[0].name, "GameNetManager");
    EXPECT_EQ(Headers.back().title, "state records");
    EXPECT_EQ(Headers.back().modules.back().name, "MyFriend");
}

TEST_F(Entries, ThirtyFiveTableStepsThenTheGuardCatchesTheThirtySixth) {
    harbor::main();
    // main() left the counter at 1, so run 1 ends at 2 and run 35 at 36. The log is emptied each
    // time to show that a step below the limit writes nothing.
    for (int run = 1; run <= CONFIG_SHEET_COUNT; ++run) {
        world.log().clear();
        LoadSheetScript();
        EXPECT_EQ(gCurrentSheetIdx, run + 1);
        EXPECT_TRUE(world.log().lines().empty()) << "run " << run << " did something else";
    }
    EXPECT_EQ(gCurrentSheetIdx, 36);
    // At 36 the step fails inside the guard: the error and its traceback are logged, nothing is
    // thrown to the caller and the counter stays.
    EXPECT_NO_THROW(LoadSheetScript());
    EXPECT_EQ(gCurrentSheetIdx, 36);
    EXPECT_TRUE(world.log().contains("LoadSheetScript error: 没了"));
    EXPECT_TRUE(world.log().contains("stack traceback:"));
    EXPECT_TRUE(world.toasts().empty());
    EXPECT_TRUE(world.sent().empty());

    // Outside the guard the same step is the assertion itself.
    try {
        loadSheetStep();
        ADD_FAILURE() << "no assertion";
    } catch (const AssertionFailure& e) {
        EXPECT_STREQ(e.what(), "没了");
        EXPECT_FALSE(e.stack().empty());
    }
}

TEST_F(Entries, PushMainSceneShowsTheMainSceneUnderTheGuard) {
    world.startClient();
    world.deliver(testing_world::LoginSnapshotBuilder().text(), K_SOCKET_SHAKEHAND_GAME);
    // Drops the lines of the login, so that the first line left belongs to the push.
    world.log().clear();
    PushMainScene();
    const auto& lines = world.log().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "PushMainScene : begin");
    EXPECT_EQ(lines.back(), "PushMainScene : end") << testing::PrintToString(lines);
    ASSERT_NE(MainScene::getInstance(), nullptr);
    EXPECT_TRUE(MainScene::getInstance()->isRunning());
}

TEST(EntriesWithoutLayouts, AMainSceneThatCannotBeBuiltIsLoggedAndTheEntryReturns) {
    runner::HostSettings settings;
    settings.layoutsDir = "no-such-layout-folder/";
    testing_world::TestWorld world(settings);
    world.startClient();
    EXPECT_NO_THROW(PushMainScene());
    EXPECT_TRUE(world.log().contains("PushMainScene : begin"));
    EXPECT_FALSE(world.log().contains("PushMainScene : end"));
    bool logged = false;
    for (const auto& line : world.log().lines()) logged |= line.rfind("PushMainScene error: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Entries, HostBridgeEntries) {
    struct Case {
        std::optional<double> p[4];
        const char* line;
        double sum;
    };
    // A missing value prints as nil and adds 0: 1, nil, 2.5, nil sums to 3.5.
    const Case cases[] = {
        {{1, 2, 3, 4}, "advVideoFinishCallback param 1234 = 1 2 3 4", 10},
        {{1, std::nullopt, 2.5, std::nullopt}, "advVideoFinishCallback param 1234 = 1 nil 2.5 nil", 3.5},
        {{}, "advVideoFinishCallback param 1234 = nil nil nil nil", 0},
    };
    for (const auto& c : cases) {
        world.log().clear();
        EXPECT_DOUBLE_EQ(advVideoFinishCallback(c.p[0], c.p[1], c.p[2], c.p[3]), c.sum);
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_EQ(world.log().lines()[0], c.line);
    }

    world.log().clear();
    EXPECT_FALSE(__hostLogString("测试", 2.5, true).empty());
    const auto& lines = world.log().lines();
    // One line precedes the three arguments and its text is not compared; each argument then has
    // its own line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "测试");
    EXPECT_EQ(lines[2], "2.5");
    EXPECT_EQ(lines[3], "true");
}

TEST_F(Entries, LocalSheetModeFollowsTheHostOnEveryCall) {
    auto* ui = host::UIManager::getInstance();
    // The mode is switched on one host object, so a value remembered from the first call would
    // fail the second check.
    ui->setHostLocalSheet(true);
    EXPECT_TRUE(isLocalSheetMode());
    ui->setHostLocalSheet(false);
    EXPECT_FALSE(isLocalSheetMode());
}

TEST(ScenarioTranscript, ShowsTheStartAndAMessage) {
    std::ostringstream out, err;
    {
        runner::ScenarioRunner r({}, out);
        auto steps = runner::parseScenario(
            "{\"entry\": \"main\"}\n"
            "{\"recv\": 3333, \"msg\": {\"ActionId\": 3333, \"Sid\": \"s-42\", \"ACT\": 1003}}\n");
        EXPECT_EQ(r.run(steps, "t.jsonl", err), 0) << err.str();
    }
    std::string t = out.str();
    for (const char* line :
         {R"({"log":"TCPManager Seccess!"})", R"({"log":"Headers: shared vocabulary)",
          R"({"log":"__TCPRequestReceived Success, actionId = 3333"})", R"(\"Sid\":\"***\")"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    // The masked field above does not rule out the raw value in another line, so the whole
    // transcript is searched.
    EXPECT_EQ(t.find("s-42"), std::string::npos) << t;
}

}  // namespace
