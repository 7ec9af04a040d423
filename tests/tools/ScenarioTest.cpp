/*
 * Checks scenarios at three levels: the parser, the runner inside the test process, and the harbor
 * executable started through a shell. In-process tests parse JSON lines into steps, run them and
 * compare the transcript written to one stream and the errors written to another. They also reach
 * into the host singletons, which a ScenarioRunner or HostWorld has to set up first, so that
 * object is created before any scene or request. The executable tests go through runHarbor, mostly
 * with files prepared in a temporary folder, and look at the exit code, the merged output and what
 * is left on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Log.h"
#include "host/NetManager.h"
#include "host/RequestWriter.h"
#include "host/UIManager.h"
#include "host/actions/DelayTime.h"
#include "host/scene/ActionManager.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/scene/Scheduler.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/ui/BaseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TScene.h"
#include "runner/ScenarioRunner.h"

namespace {

TEST(ScenarioParse, BadLinesReportTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"{\"entry\": \"main\"}\n{not json\n", 2, "not a JSON object"},
        {"# comment\n\n[1, 2]\n", 3, "must be a JSON object"},
        {"{\"entry\": \"boot\"}", 1, "unknown entry"},
        {"{\"entry\": \"main\"}\n{\"recv\": 1001}\n", 2, "exactly one of"},
        {"{\"recv\": \"1001\", \"msg\": {}}", 1, "action id"},
        {"{\"recv\": 99999999999, \"msg\": {}}", 1, "action id"},
        {"{\"recv\": 1001, \"msg\": [1]}", 1, "needs an object"},
        {"{\"frames\": -1}", 1, "count"},
        {"{\"frames\": 2, \"dt\": \"x\"}", 1, "dt"},
        {"{\"advance\": -3}", 1, "advance"},
        {"{\"random\": [1, 2.5]}", 1, "whole numbers"},
        {"{\"jump\": 1}", 1, "unknown step"},
        {"{\"entry\": \"main\", \"wall\": 5}", 1, "both"},
        {"{\"drag\": \"map\", \"by\": [1]}", 1, "[dx, dy]"},
        {"{\"tap\": [375]}", 1, "a point [x, y]"},
        {"{\"tap\": 3}", 1, "a point [x, y]"},
        {"{\"dump\": \"scene\"}", 1, "\"tree\" and \"state\""},
        {"{\"screenshot\": 3}", 1, "needs a string"},
        {"{\"screenshot\": \"out/last.jpg\"}", 1, "ending in .png"},
    };
    for (const auto& c : cases) {
        try {
            runner::parseScenario(c.text);
            // Reached only when the parser accepted the text. An exception of another type is not
            // caught here and fails the whole test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const runner::ScenarioError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    auto steps = runner::parseScenario("# start\n\n{\"entry\": \"main\"}\r\n  \n{\"advance\": 1.5}");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, "entry");
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, "advance");
    EXPECT_EQ(steps[1].line, 5);
}

TEST(ScenarioRun, TranscriptListsLogsAndSendsInOrder) {
    std::ostringstream out, err;
    {
        runner::ScenarioRunner r({}, out);
        // Builds one request in the shared writer and sends it. The reset comes first so that the
        // second request does not carry the fields of the first; the expected lines hold one POS
        // and one ActionId each, in the order written.
        auto send = [](int action) {
            host::RequestWriter::resetData();
            host::RequestWriter::getInstance()->writeInt32("POS", 5);
            host::RequestWriter::getInstance()->writeInt32("ActionId", action);
            host::NetManager::getInstance()->requestSendData();
        };
        send(1003);
        send(1004);
        auto steps = runner::parseScenario(R"({"recv": 1002, "msg": {"ActionId": 1002, "ret": 1, "b": 2, "a": 1}})");
        EXPECT_EQ(r.run(steps, "t.jsonl", err), 0);
    }
    std::string t = out.str();
    // Only the positions matter here: both requests were sent before run() was called, so their
    // lines must stand ahead of the log line of the received message.
    auto first = t.find(R"({"send":[["POS",5],["ActionId",1003]]})");
    auto second = t.find(R"({"send":[["POS",5],["ActionId",1004]]})");
    auto recv = t.find(R"({"log":"__TCPRequestReceived Success, actionId = 1002"})");
    ASSERT_NE(first, std::string::npos) << t;
    ASSERT_NE(second, std::string::npos) << t;
    ASSERT_NE(recv, std::string::npos) << t;
    EXPECT_LT(first, second);
    EXPECT_LT(second, recv);
    // The message text is delivered as written, keys in their order.
    EXPECT_NE(t.find(R"(\"b\":2,\"a\":1)"), std::string::npos) << t;
}

TEST(ScenarioRun, AFailedFirstLoginShowsNothingAndTheNextSnapshotStartsTheGame) {
    std::ostringstream out, err;
    EXPECT_EQ(
        runner::runScenarioFile(std::string(HARBOR_RES_DIR) + "/scenarios/failed-login.jsonl", {}, out, err),
        0)
        << err.str();
    const std::string t = out.str();
    const size_t failed =
        t.find(R"({"log":"onSocketShakeHand: the login failed, \"BDM\" gives no period; nothing applied"})");
    // The search starts at the failed login, so a success line before it would not count. If the
    // failure line is missing, the search starts at npos and finds nothing either, and the asserts
    // below stop the test.
    const size_t second = t.find(R"({"log":"__TCPRequestReceived Success, actionId = 1001"})", failed);
    ASSERT_NE(failed, std::string::npos) << t;
    ASSERT_NE(second, std::string::npos) << t;
    // Nothing asked for and nothing shown after the failed one: the requests follow the good one.
    EXPECT_GT(t.find(R"({"send":[["ActionId",1006]]})"), second);
    EXPECT_GT(t.find(R"({"send":[["ActionId",1013]]})"), t.find(R"({"send":[["ActionId",1006]]})"));
    EXPECT_GT(t.find("PushMainScene : begin"), second);
    auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = t.find(line); at != std::string::npos; at = t.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"({"send":[["ActionId",1006]]})"), 1u);
    EXPECT_EQ(count(R"({"send":[["ActionId",1013]]})"), 1u);
    EXPECT_NE(t.find("PushMainScene : end"), std::string::npos);
    EXPECT_EQ(t.find("assert"), std::string::npos) << t;
}

// The screen under the finger: a button that presents a popup, a map to drag, a box to type in.
class PopupLayer : public host::BaseLayer {};

TEST(ScenarioRun, TouchAndTypingStepsDriveTheRunningSceneAndNameAMissingNode) {
    std::ostringstream out, err;
    runner::ScenarioRunner r({}, out);
    auto scene = host::TScene::create();
    host::Director::getInstance()->replaceScene(scene);
    auto map = host::ScrollView::create();
    map->setName("map");
    // A view 1334 high over content 3000 high leaves 1666 to scroll, which gives the drag step
    // room to move.
    map->setContentSize({750, 1334});
    map->setInnerContainerSize({750, 3000});
    scene->addChild(map);
    auto button = host::Button::create();
    button->setName("btn");
    button->setScale9Enabled(true);
    button->setContentSize({100, 60});
    button->setPosition(375, 200);
    // The log call comes before presentLayer, and the transcript lists the two lines in the same
    // order.
    button->addClickEventListener([](host::Widget*) {
        host::log("clicked");
        host::UIManager::getInstance()->presentLayer(std::make_shared<PopupLayer>());
    });
    scene->addChild(button);
    auto box = host::EditBox::create({300, 40});
    box->setName("_box");
    box->setPosition(375, 900);
    scene->addChild(box);

    // The tap at [375, 200] hits the button by coordinates and the next one finds it by name. The
    // drag and the typing leave no line in the transcript, so their effect is read from the nodes
    // themselves.
    auto steps = runner::parseScenario(
        "{\"drag\": \"map\", \"by\": [0, 35]}\n{\"type\": \"_box\", \"text\": \"hi\"}\n"
        "{\"tap\": [375, 200]}\n{\"tap\": \"btn\"}\n");
    EXPECT_EQ(r.run(steps, "s.jsonl", err), 0) << err.str();
    // The content starts with its top edge in view, at y = 1334 - 3000 = -1666, and the drag by 35
    // moves it to -1631. x stays 0.
    EXPECT_EQ(map->getInnerContainerPosition(), host::Vec2(0, 1334 - 3000 + 35));
    EXPECT_EQ(box->getText(), "hi");
    // The second tap lands on the popup, which swallows it: one click, one popup.
    EXPECT_EQ(out.str(), "{\"log\":\"clicked\"}\n{\"present\":\"PopupLayer\"}\n");
}

// Three ways a named step can miss: no such node, a node that exists but is hidden, and a visible
// node of the wrong kind. A hidden node gives the same message as an absent one. Each failure
// makes run() return 1 and names the file, the line and the node.
TEST(ScenarioRun, AStepOnANodeThatIsNotShownFailsWithItsName) {
    std::ostringstream out, err;
    runner::ScenarioRunner r({}, out);
    auto scene = host::TScene::create();
    host::Director::getInstance()->replaceScene(scene);
    auto hidden = host::EditBox::create({300, 40});
    hidden->setName("_box");
    hidden->setVisible(false);
    scene->addChild(hidden);
    auto text = host::Node::create();
    text->setName("_title");
    scene->addChild(text);
    const std::pair<const char*, const char*> cases[] = {
        {"{\"tap\": \"nobody\"}", "harbor: s.jsonl:1: no visible node named \"nobody\" in the running scene"},
        {"{\"type\": \"_box\", \"text\": \"x\"}", "harbor: s.jsonl:1: no visible node named \"_box\""},
        {"{\"type\": \"_title\", \"text\": \"x\"}", "harbor: s.jsonl:1: \"_title\" is not an edit box"},
    };
    for (const auto& [step, message] : cases) {
        // The error stream is shared by the cases, so it is emptied first; otherwise a message
        // from an earlier case could satisfy the check.
        err.str("");
        EXPECT_EQ(r.run(runner::parseScenario(step), "s.jsonl", err), 1);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

// The same step runs twice: before there is a running scene, which gives null, and after one is
// set. Both lines gather in one stream. The second shows which keys are left out: the unnamed root
// has no "name" and the childless label has no "children".
TEST(ScenarioRun, DumpWritesTheRunningSceneAsATreeLine) {
    std::ostringstream out, err;
    runner::ScenarioRunner r({}, out);
    auto steps = runner::parseScenario("{\"dump\": \"tree\"}\n");
    EXPECT_EQ(r.run(steps, "d.jsonl", err), 0);
    auto scene = host::Node::create();
    auto label = host::Node::create();
    label->setName("_titleText");
    scene->addChild(label);
    host::Director::getInstance()->replaceScene(scene);
    EXPECT_EQ(r.run(steps, "d.jsonl", err), 0) << err.str();
    EXPECT_EQ(out.str(),
              "{\"tree\":null}\n"
              "{\"tree\":{\"kind\":\"Node\",\"pos\":[0,0],\"children\":"
              "[{\"kind\":\"Node\",\"name\":\"_titleText\",\"pos\":[0,0]}]}}\n");
}

// Fills the scene graph, the actions, the timers and the frame cache of one world, lets that world
// end, and checks that a second world finds none of it.
TEST(HostWorld, EveryWorldStartsWithAnEmptySceneGraph) {
    // Watches the scene without keeping it alive. The local shared pointer ends with the inner
    // block, so if this has not expired, something outside the test still holds the scene.
    std::weak_ptr<host::Node> oldScene;
    {
        runner::HostWorld world({});
        auto scene = host::Node::create();
        oldScene = scene;
        host::Director::getInstance()->replaceScene(scene);
        // The delay of 5 and the timer interval of 1.0 both outlast the single frame of 0.1, so
        // action and timer are still pending when the world is destroyed. Had they finished by
        // then, the zero counts below would prove nothing.
        scene->runAction(host::DelayTime::create(5));
        host::Scheduler::getInstance()->schedule([](double) {}, &world, 1.0);
        host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("main_scene.plist");
        world.frame(0.1);
    }
    runner::HostWorld world({});
    EXPECT_EQ(host::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(oldScene.expired());
    EXPECT_EQ(host::ActionManager::getInstance()->actionCount(), 0u);
    EXPECT_EQ(host::Scheduler::getInstance()->timerCount(), 0u);
    EXPECT_FALSE(host::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("main_scene.plist"));
}

struct Exe {
    int code;
    // Standard output and standard error together, as runHarbor merges them.
    std::string out;
};

// Runs the executable through the shell and reads its output to the end before pclose collects the
// status, so the child cannot block on a full pipe. The shell splits args at spaces, so a path
// given in it must not contain any.
Exe runHarbor(const std::string& args) {
    std::string cmd = std::string(HARBOR_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

TEST(HarborExecutable, RunsTheDemoAndReportsBadFiles) {
    Exe demo = runHarbor("");
    EXPECT_EQ(demo.code, 0) << demo.out;
    EXPECT_NE(demo.out.find("{\"log\":"), std::string::npos) << demo.out;

    std::string bad = testing::TempDir() + "bad.jsonl";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the executable opens it. Its third line is a recv step without msg, and the blank
    // second line still counts, hence ":3: " below.
    std::ofstream(bad) << "{\"entry\": \"main\"}\n\n{\"recv\": 1}\n";
    Exe broken = runHarbor("--scenario " + bad);
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.out.find("harbor: " + bad + ":3: "), std::string::npos) << broken.out;

    Exe missing = runHarbor("--scenario /nonexistent/x.jsonl");
    EXPECT_EQ(missing.code, 2);
    Exe help = runHarbor("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--local-sheet"), std::string::npos);
    EXPECT_EQ(runHarbor("--seed x").code, 2);
    EXPECT_EQ(runHarbor("--bogus").code, 2);
}

// The process ends without tearing down: what the run stored is in a given writable folder
// afterwards, and a run on its own temporary folder leaves nothing behind.
TEST(HarborExecutable, ExitKeepsTheStoreOfAGivenFolderAndRemovesItsOwn) {
    namespace fs = std::filesystem;
    const std::string dir = testing::TempDir() + "harbor-exit/";
    // A run that broke off earlier may have left this folder behind, and old content would spoil
    // the checks on the store and on the empty tmp.
    fs::remove_all(dir);
    fs::create_directories(dir + "tmp");
    const std::string scenario = std::string(HARBOR_RES_DIR) + "/scenarios/toasts.jsonl";

    // Only tmp was created above, so the executable has to make the home folder itself.
    Exe given = runHarbor("--scenario " + scenario + " --writable " + dir + "home");
    EXPECT_EQ(given.code, 0) << given.out;
    std::ifstream in(dir + "home/harbor_store.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"eventHappenId1":1700000001})");

    // The TMPDIR prefix applies to this one command and makes its temporary folder land in tmp,
    // where anything left over can be seen. Output is discarded because only the exit status and
    // the folder count.
    const std::string cmd = "TMPDIR=" + dir + "tmp " + HARBOR_EXE + " --scenario " + scenario + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::is_empty(dir + "tmp"));
    fs::remove_all(dir);
}

// Each bad input at start: one line on stderr naming what is wrong, exit 2, and the store of
// the writable folder as it was.
TEST(HarborExecutable, BadStartInputsStopWithOneLineAndExit2) {
    namespace fs = std::filesystem;
    const std::string dir = testing::TempDir() + "harbor-start-inputs/";
    fs::remove_all(dir);
    // A folder whose name ends like a scenario file, so that only its kind can give it away.
    fs::create_directories(dir + "folder.jsonl");
    std::ofstream(dir + "empty.jsonl") << "# only a comment\n\n";
    std::ofstream(dir + "bom.jsonl") << "\xEF\xBB\xBF{\"entry\": \"main\"}\n";
    std::ofstream(dir + "a-file") << "not a folder";
    const std::string tables = std::string(HARBOR_RES_DIR) + "/config/";
    // Each broken set starts as a full copy of the packaged tables and is then damaged in one
    // file: one emptied, the other removed. The message can therefore only be about that file.
    for (const char* set : {"empty-table", "missing-table"}) fs::copy(tables, dir + set);
    std::ofstream(dir + "empty-table/C_build.t1", std::ios::trunc);
    fs::remove(dir + "missing-table/C_mail.t1");
    // Differs from anything these runs should write, so a start that touched the store before
    // refusing would show in the comparison.
    const std::string store = R"({"eventHappenId3":1700000000})";
    fs::create_directories(dir + "home");
    std::ofstream(dir + "home/harbor_store.json") << store;

    struct Case {
        std::string args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"--scenario " + dir + "folder.jsonl", 2, dir + "folder.jsonl: a folder, not a scenario file"},
        {"--scenario " + dir + "empty.jsonl", 2, dir + "empty.jsonl: the scenario has no steps"},
        {"--writable " + dir + "a-file/home", 2, "--writable: cannot create " + dir + "a-file/home: Not a directory"},
        {"--writable " + dir + "a-file", 2, "--writable: " + dir + "a-file is not a folder"},
        {"--tables " + dir + "none", 2, "--tables: the folder " + dir + "none does not exist"},
        {"--tables " + dir + "empty-table", 2, "table file " + dir + "empty-table/C_build.t1 is empty or cannot be read"},
        {"--tables " + dir + "missing-table", 2, "table file C_mail.t1 is missing from the table folders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Cases that test --writable bring their own value; the others get the prepared home
        // folder, so the option is never given twice.
        const bool ownWritable = c.args.find("--writable") != std::string::npos;
        Exe run = runHarbor(ownWritable ? c.args : c.args + " --writable " + dir + "home");
        EXPECT_EQ(run.code, c.code);
        // Compares the entire merged output, so a second line or any transcript text before the
        // error would fail the case.
        EXPECT_EQ(run.out, "harbor: " + c.message + "\n");
        std::ifstream in(dir + "home/harbor_store.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), store);
    }

    // A byte-order mark is skipped, as the tables' is.
    Exe bom = runHarbor("--scenario " + dir + "bom.jsonl");
    EXPECT_EQ(bom.code, 0) << bom.out;
    EXPECT_NE(bom.out.find("harbor: " + dir + "bom.jsonl starts with a byte-order mark, skipped"), std::string::npos);
    fs::remove_all(dir);
}

// A designer's edited set: every problem with its file, row and column; the packaged set has none.
TEST(HarborExecutable, CheckTablesListsEveryProblemOfAnEditedSet) {
    namespace fs = std::filesystem;
    Exe packaged = runHarbor("--check-tables " + std::string(HARBOR_RES_DIR) + "/config");
    EXPECT_EQ(packaged.code, 0) << packaged.out;
    EXPECT_EQ(packaged.out, "42 table files checked, 0 problems\n");

    const std::string dir = testing::TempDir() + "harbor-edited-tables/";
    fs::remove_all(dir);
    fs::copy(std::string(HARBOR_RES_DIR) + "/config", dir);
    // Reads a table whole, lets change alter the text and writes it back. Binary mode on both
    // sides keeps the line ends as they are, so only the intended edit differs from the packaged
    // file.
    auto edit = [&](const std::string& file, auto change) {
        std::ifstream in(dir + file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        change(text);
        std::ofstream(dir + file, std::ios::binary | std::ios::trunc) << text;
    };
    // Two bad cells of one table: the first cell of rows 1 and 3.
    edit("C_build.t1", [](std::string& t) {
        t.insert(0, "x");
        // Finds the start of row 3, just after the second line end. Row 3 begins with 3, so the
        // inserted y makes its first cell "y3", as the first insert turned 1 into "x1".
        size_t third = t.find('\n', t.find('\n') + 1) + 1;
        t.insert(third, "y");
    });
    // The text lands after the last line end and forms a new row 102. Its two cells fill columns 1
    // and 2, so the problem is reported at column 3.
    edit("C_drop.t1", [](std::string& t) { t += " 7 8"; });
    // Nothing but line ends and blanks: reported as empty although the file has bytes in it.
    edit("C_time.t1", [](std::string& t) { t = "\r\n \t"; });
    fs::remove(dir + "C_mail.t1");
    // The text after the edits, kept to show that checking only reads the folder.
    const std::string before = [&] {
        std::ifstream in(dir + "C_build.t1", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();

    Exe edited = runHarbor("--check-tables " + dir);
    EXPECT_EQ(edited.code, 1);
    // The five problems are two in C_build and one each in C_drop, C_mail and C_time. The removed
    // file is still part of the 42.
    for (const char* line : {"C_build.t1 row 1 (line 1), column 1: \"x1\" is not a whole number\n",
                             "C_build.t1 row 3 (line 3), column 1: \"y3\" is not a whole number\n",
                             "C_drop.t1 row 102 (line 102), column 3: the row ends here, the table has 6 columns\n",
                             "C_mail.t1: missing\n", "C_time.t1: empty\n", "42 table files checked, 5 problems\n"})
        EXPECT_NE(edited.out.find(line), std::string::npos) << line << edited.out;
    std::ifstream in(dir + "C_build.t1", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), before) << "the checked folder changed";
    // A folder that does not exist is a bad argument and gives 2, while a folder with problems in
    // it gives 1.
    EXPECT_EQ(runHarbor("--check-tables " + dir + "none").code, 2);
    EXPECT_NE(edited.out.find("references between the tables not checked: not every file reads\n"),
              std::string::npos)
        << edited.out;

    // A set that reads whole but names what another table lacks: a gift's drop, a language key.
    fs::remove_all(dir);
    fs::copy(std::string(HARBOR_RES_DIR) + "/config", dir);
    // "5002 3002" is 9 characters long, so the replacement swaps just that pair and leaves the
    // rest of the row. Should the pair vanish from the packaged table, replace throws at npos and
    // the test fails here.
    edit("C_gift_item.t1", [](std::string& t) { t.replace(t.find("5002 3002"), 9, "5002 999999"); });
    edit("C_language.t1", [](std::string& t) {
        // The tab in the search text keeps longer keys with the same beginning from matching. The
        // row is erased including its line end, so no blank row remains to be reported as another
        // problem.
        const size_t row = t.find("guild_tips_2\t");
        t.erase(row, t.find('\n', row) + 1 - row);
    });
    Exe references = runHarbor("--check-tables " + dir);
    EXPECT_EQ(references.code, 1);
    for (const char* line : {"C_gift_item.t1 5002: drop 999999 is missing\n",
                             "union log: language key guild_tips_2 is missing\n",
                             "42 table files checked, 2 problems\n"})
        EXPECT_NE(references.out.find(line), std::string::npos) << line << references.out;
    fs::remove_all(dir);
}

#ifdef HARBOR_HAS_RENDER
// Compares the first 8 bytes with the PNG signature. A missing file or one shorter than 8 bytes
// leaves the stream failed and gives false.
bool isPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(ScenarioRun, ScreenshotStepWritesThePictureAndSaysSo) {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is not created here: the step has to make it and its subfolder a.
    std::string dir = testing::TempDir() + "shots-" + std::to_string(::getpid());
    std::ostringstream out, err;
    {
        runner::ScenarioRunner r({}, out);
        auto steps = runner::parseScenario("{\"screenshot\": \"" + dir + "/a/first.png\"}\n");
        EXPECT_EQ(r.run(steps, "s.jsonl", err), 0) << err.str();
        // Nothing can be created under /proc, not even by root, so this write fails wherever the
        // test runs.
        auto unwritable = runner::parseScenario("{\"screenshot\": \"/proc/none/x.png\"}\n");
        EXPECT_EQ(r.run(unwritable, "s.jsonl", err), 1);
    }
    EXPECT_TRUE(isPng(dir + "/a/first.png"));
    EXPECT_NE(out.str().find("{\"screenshot\":\"" + dir + "/a/first.png\"}"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("harbor: s.jsonl:1: cannot write the screenshot \"/proc/none/x.png\""),
              std::string::npos)
        << err.str();
    std::filesystem::remove_all(dir);
}

TEST(HarborExecutable, ScreenshotOptionPicturesTheLastScene) {
    std::string file = testing::TempDir() + "last-" + std::to_string(::getpid()) + ".png";
    Exe run = runHarbor("--screenshot " + file);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("harbor: screenshot of the last scene in " + file), std::string::npos) << run.out;
    EXPECT_TRUE(isPng(file));
    // The picture is removed before the second run writes to the same path, so the later isPng
    // check cannot be met by the old file.
    std::remove(file.c_str());

    // A screenshot step alone also makes the executable draw.
    std::string scenario = testing::TempDir() + "shot-" + std::to_string(::getpid()) + ".jsonl";
    std::ofstream(scenario) << "{\"entry\": \"main\"}\n{\"screenshot\": \"" << file << "\"}\n";
    Exe step = runHarbor("--scenario " + scenario);
    EXPECT_EQ(step.code, 0) << step.out;
    EXPECT_TRUE(isPng(file));
    std::remove(file.c_str());
    std::remove(scenario.c_str());
}
#endif

}  // namespace
