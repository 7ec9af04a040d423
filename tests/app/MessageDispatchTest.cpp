/*
 * Drives socket messages from raw text to the handlers registered for their action number, and
 * checks who hears what and what is logged. A test registers handlers under an owner, hands text
 * and action number to the world's deliver call, then compares the shared list of heard entries,
 * whose order is the order in which handlers ran. Owners matter because removal works by owner,
 * and because destroying one takes its registrations along. The last two tests need no world: they
 * call the log-masking function directly and compare its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TCPManager.h"
#include "app/CommonDef.h"
#include "app/ObserverRegistry.h"
#include "host/EventDispatcher.h"
#include "host/Log.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

// An owner that records what each of its handlers heard as "name:action".
struct Recorder : ObserverOwner {
    // The member binds to the caller's vector, so several recorders write into one list and their
    // relative order can be compared. That vector must outlive the recorder; the fixture's own
    // list does.
    Recorder(std::string n, std::vector<std::string>& heard) : name(std::move(n)), heard(heard) {}
    std::string observerName() const override { return name; }
    // The handler keeps a pointer to this recorder and its own copy of the tag, so the recorder
    // must stay alive and in place while registered. The tag tells two handlers of one owner
    // apart: "Screen" with tag "#2" gives "Screen#2:1004".
    NetHandler record(std::string tag = "") {
        return [this, tag](const MessageEvent& e) {
            heard.push_back(name + tag + ":" + std::to_string(e.actionId));
        };
    }
    std::string name;
    std::vector<std::string>& heard;
};

// The framework builds a new fixture for each test, so the heard list starts empty.
class MessageDispatch : public testing::Test {
  protected:
    testing_world::TestWorld world;
    std::vector<std::string> heard;
};

const std::string kBagPush =
    R"({"ActionId":3333,"MsgId":"7","St":"x","Sid":"secret-sid","Uid":"42","ACT":1003})";

TEST_F(MessageDispatch, APushReachesItsObserversInRegistrationOrder) {
    Recorder items("GameItemManager", heard), rewards("RewardManager", heard), root("UserData", heard),
        scene("MainScene", heard), other("Other", heard);
    Net_Add_Observer(&items, items.record(), K_SOCKET_CHANGE_BAG_ITEM);
    Net_Add_Observer(&rewards, rewards.record(), K_SOCKET_CHANGE_BAG_ITEM);
    // Registered for another action in the midst of the others: its absence below shows the
    // filtering, and the later two still keep their places.
    Net_Add_Observer(&other, other.record(), K_SOCKET_BUILD_BUILDING);
    Net_Add_Observer(&root, root.record(), K_SOCKET_CHANGE_BAG_ITEM);
    Net_Add_Observer(&scene, scene.record(), K_SOCKET_CHANGE_BAG_ITEM);
    EXPECT_TRUE(world.log().contains("Net_Add_Observer action = 3333, sender = GameItemManager"));

    world.deliver(kBagPush, 3333);
    EXPECT_EQ(heard, (std::vector<std::string>{"GameItemManager:3333", "RewardManager:3333", "UserData:3333",
                                               "MainScene:3333"}));
}

TEST_F(MessageDispatch, EveryObserverSharesOneDecodedMessageAndTheUnchangedText) {
    Recorder a("A", heard), b("B", heard);
    std::vector<std::shared_ptr<const ServerMessage>> seen;
    std::vector<std::string> texts;
    // Runs for both owners. It keeps a shared pointer to the message and a string copy of the
    // text, so both can be compared after the dispatch has ended.
    auto keep = [&](const MessageEvent& e) {
        seen.push_back(e.message);
        texts.emplace_back(e.data);
    };
    Net_Add_Observer(&a, keep, 3333);
    Net_Add_Observer(&b, keep, 3333);
    world.deliver(kBagPush, 3333);
    ASSERT_EQ(seen.size(), 2u);
    // Compares the pointers, not the contents: two separate decodings of the same text would fail
    // here.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->getInt("ACT"), 1003);
    EXPECT_EQ(texts[0], kBagPush);  // "Sid" is masked only in the log
    EXPECT_EQ(texts[1], kBagPush);
    EXPECT_FALSE(world.log().contains("secret-sid"));
    EXPECT_TRUE(world.log().contains(R"("Sid":"***")"));
}

TEST_F(MessageDispatch, AMessageNobodyObservesGivesItsTwoLogLinesAndNothingElse) {
    Recorder screen("Screen", heard);
    Net_Add_Observer(&screen, screen.record(), K_SOCKET_RECEIVED_KICK_OUT_UNION);
    Net_Remove_Observer(&screen);
    world.log().clear();

    // Also when the text is not JSON: nobody would decode it.
    for (std::string text : {std::string(R"({"ActionId":3344})"), std::string("not json")}) {
        world.log().clear();
        world.deliver(text, 3344);
        // The exact count matters for "not json": an attempt to decode it would add the "not a
        // JSON object, dropped" line as a third.
        ASSERT_EQ(world.log().lines().size(), 2u);
        EXPECT_EQ(world.log().lines()[0], "__TCPRequestReceived Success, actionId = 3344");
        EXPECT_EQ(world.log().lines()[1], text);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(world.toasts().empty());
    EXPECT_TRUE(world.sent().empty());

    // A second removal only logs.
    world.log().clear();
    Net_Remove_Observer(&screen);
    EXPECT_EQ(world.log().lines(), std::vector<std::string>{"Net_Remove_Observer, sender = Screen"});
}

// A log that drops every line is not given the message's copy; the observers still hear it.
TEST_F(MessageDispatch, NoLoggedCopyForALogThatDropsIt) {
    // Claims not to listen but still stores what it is given, so a message copy written despite
    // that would show up in its lines.
    struct Dropping : host::LogSink {
        void write(std::string_view line) override { lines.emplace_back(line); }
        bool listening() const override { return false; }
        std::vector<std::string> lines;
    } dropping;
    Recorder bag("Bag", heard);
    Net_Add_Observer(&bag, bag.record(), K_SOCKET_CHANGE_BAG_ITEM);
    // The sink is a local of this test, so the previous one has to be put back before the test
    // returns, or the log would keep a pointer to a dead object.
    host::LogSink* previous = host::setLogSink(&dropping);
    world.deliver(kBagPush, K_SOCKET_CHANGE_BAG_ITEM);
    host::setLogSink(previous);
    // One line instead of the usual two: the action line is still written and the message text is
    // left out.
    EXPECT_EQ(dropping.lines, std::vector<std::string>{"__TCPRequestReceived Success, actionId = 3333"});
    EXPECT_EQ(heard, std::vector<std::string>{"Bag:3333"});
    Net_Remove_Observer(&bag);
}

TEST_F(MessageDispatch, RemovalInsideADispatchTakesEffectAtOnce) {
    Recorder first("First", heard), screen("Screen", heard), last("Last", heard);
    Net_Add_Observer(&first, first.record(), 1004);
    // The screen closes itself in its first handler; its second observer must not run.
    Net_Add_Observer(
        &screen,
        [&](const MessageEvent& e) {
            heard.push_back("Screen:close");
            // Drops both of the screen's registrations, the running one included. It is the
            // handler's last statement, so nothing captured is used after it.
            Net_Remove_Observer(&screen);
        },
        1004);
    Net_Add_Observer(&screen, screen.record("#2"), 1004);
    Net_Add_Observer(&last, last.record(), 1004);

    world.deliver(R"({"ActionId":1004,"ret":1})", 1004);
    // "Last" is still heard, so a removal in mid-walk neither ends the walk nor skips the observer
    // that follows the removed ones.
    EXPECT_EQ(heard, (std::vector<std::string>{"First:1004", "Screen:close", "Last:1004"}));
    EXPECT_EQ(screen.observerCount(), 0u);
}

TEST_F(MessageDispatch, AnObserverAddedInsideADispatchFirstHearsTheNextMessage) {
    Recorder opener("Opener", heard), opened("Opened", heard);
    bool added = false;
    Net_Add_Observer(
        &opener,
        [&](const MessageEvent&) {
            heard.push_back("Opener");
            // The opener runs for both messages; the flag keeps the second one from registering
            // the new observer again.
            if (!added) Net_Add_Observer(&opened, opened.record(), 1002);
            added = true;
        },
        1002);
    world.deliver(R"({"ActionId":1002,"ret":1})", 1002);
    EXPECT_EQ(heard, std::vector<std::string>{"Opener"});
    world.deliver(R"({"ActionId":1002,"ret":1})", 1002);
    // The second message adds one "Opener" and then "Opened:1002", since the new observer stands
    // behind the one that added it.
    EXPECT_EQ(heard, (std::vector<std::string>{"Opener", "Opener", "Opened:1002"}));
}

TEST_F(MessageDispatch, AHandlerRegisteredTwiceRunsTwice) {
    Recorder owner("Owner", heard);
    NetHandler h = owner.record();
    Net_Add_Observer(&owner, h, 1003);
    Net_Add_Observer(&owner, h, 1003);
    world.deliver(R"({"ActionId":1003,"ret":1})", 1003);
    EXPECT_EQ(heard, (std::vector<std::string>{"Owner:1003", "Owner:1003"}));
    // Registrations are counted, not distinct handlers: the same handler added twice for one
    // action gives 2.
    EXPECT_EQ(owner.observerCount(), 2u);
}

TEST_F(MessageDispatch, BadMessagesAndFailingObserversNeverStopTheDispatch) {
    Recorder thrower("Thrower", heard), reader("Reader", heard);
    // Registered ahead of the reader, so for each message that gets through, the exception comes
    // before the reader's turn.
    Net_Add_Observer(
        &thrower, [](const MessageEvent&) { throw std::runtime_error("bad index"); }, 1005);
    std::vector<std::optional<int>> rets;
    Net_Add_Observer(
        &reader,
        [&](const MessageEvent& e) {
            rets.push_back(e.msg().ret());
            heard.push_back("Reader");
        },
        1005);

    struct Case {
        const char* text;
        bool reachesObservers;
        std::optional<int> ret;
    };
    // A missing, null or string "ret" still makes a valid message and merely reads as no value;
    // only the number 1 is returned. Broken text, empty text, an array and a bare string are not
    // objects, so they are dropped before an observer runs.
    const Case cases[] = {
        {R"({"ActionId":1005,"ret":1})", true, 1},
        {R"({"ActionId":1005,"ret":null})", true, std::nullopt},
        {R"({"ActionId":1005,"ret":"1"})", true, std::nullopt},
        {R"({"ActionId":1005})", true, std::nullopt},
        {R"({"ActionId":1005,"ret":)", false, std::nullopt},
        {"", false, std::nullopt},
        {"[1,2]", false, std::nullopt},
        {"\"text\"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        heard.clear();
        rets.clear();
        world.log().clear();
        world.deliver(c.text, 1005);
        if (!c.reachesObservers) {
            EXPECT_TRUE(heard.empty()) << c.text;
            EXPECT_TRUE(world.log().contains("the message of action 1005 is not a JSON object, dropped"))
                << c.text;
            continue;
        }
        EXPECT_EQ(heard, std::vector<std::string>{"Reader"}) << c.text;
        // Stops the test here if the reader did not run exactly once, because the next line reads
        // the first element.
        ASSERT_EQ(rets.size(), 1u);
        EXPECT_EQ(rets[0], c.ret) << c.text;
        EXPECT_TRUE(world.log().contains("Net observer failed, action = 1005, sender = Thrower: bad index"));
    }
}

TEST_F(MessageDispatch, MemberHandlersAndOwnersThatGoAway) {
    // Does not override its observer name, so the log check below asks the object for the name
    // instead of spelling it out.
    struct Manager : ObserverOwner {
        void onSocketEvent(const MessageEvent& e) { last = e.actionId; }
        int last = 0;
    };
    auto manager = std::make_unique<Manager>();
    Net_Add_Observer(manager.get(), &Manager::onSocketEvent, K_SOCKET_NEW_DAY_COME);
    world.deliver(R"({"ActionId":3330})", 3330);
    EXPECT_EQ(manager->last, 3330);
    EXPECT_TRUE(world.log().contains("sender = " + manager->observerName()));

    // Destroyed without removing its observers: they go with it.
    manager.reset();
    EXPECT_EQ(ObserverRegistry::observerCount(3330), 0u);
    // A registration left behind would now call a member function on the destroyed manager.
    world.deliver(R"({"ActionId":3330})", 3330);
}

TEST_F(MessageDispatch, TheChatNoticeNeverReachesMessageObservers) {
    Recorder owner("Owner", heard);
    Net_Add_Observer(&owner, owner.record(), 0);
    int notices = 0;
    host::EventDispatcher::getInstance().addCustomEventListener(std::string(kChangeChatNoticeEvent),
                                                                [&](const host::EventCustom&) { ++notices; });
    // The notice travels by event name through the host's dispatcher, so the listener counts it
    // while the observer of action 0 stays silent.
    dispatchChangeChatNotice();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(heard.empty());
}

TEST(LoggedCopy, MasksEverySidValueAndEscapesTheServersText) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"ActionId":1,"Sid":"abc"})", R"({"ActionId":1,"Sid":"***"})"},
        {R"({"Sid" : "a\"b", "x":1})", R"({"Sid":"***", "x":1})"},
        {R"({"Sid":12345,"x":1.50})", R"({"Sid":"***","x":1.50})"},
        {R"({"a":{"Sid":"in"},"b":[{"Sid":null}]})", R"({"a":{"Sid":"***"},"b":[{"Sid":"***"}]})"},
        {R"({"S\u0069d":"escaped key","\u0053id":5})", R"({"S\u0069d":"***","\u0053id":"***"})"},
        {R"({"Sid":{"k":[1,{"Sid":2}],"s":"}]"},"after":true})", R"({"Sid":"***","after":true})"},
        {R"({"Sid":["x",{"y":"z"}],"n":[]})", R"({"Sid":"***","n":[]})"},
        {R"({"Sid":"a","Sid":"b"})", R"({"Sid":"***","Sid":"***"})"},
        {R"({"text":"Sid","n":["Sid"],"Sidx":1,"\ud83dSid":2})",
         R"({"text":"Sid","n":["Sid"],"Sidx":1,"\ud83dSid":2})"},
        {R"({"msg":"say \"Sid\":\"x\""})", R"({"msg":"say \"Sid\":\"x\""})"},
        // Line breaks as the server wrote them: escaped in a text, raw between tokens or (not
        // JSON) raw inside a text.
        {R"({"t":"one\nserver link: fake\u0000"})", R"({"t":"one\nserver link: fake\u0000"})"},
        {"{\"a\":1,\r\n\"b\":\"\xe6\xb8\xaf\"}", "{\"a\":1,  \"b\":\"\xe6\xb8\xaf\"}"},
        {"{\"t\":\"a\nb\x01\x7f\"}", R"({"t":"a\u000ab\u0001\u007f"})"},
        {"{\"a\":1}\nforged line", "{\"a\":1} forged line"},
        {R"({"Sid":"unclosed)", R"({"Sid":"***")"},
        {R"({"Sid":)", R"({"Sid":"***")"},
        {"no session", "no session"},
    };
    for (const auto& c : cases) EXPECT_EQ(maskedForLog(c.text), c.logged) << c.text;
}

TEST(LoggedCopy, AHugeMessageLogsOnlyItsFirstBytesAndTheCountLeftOut) {
    // The text around the filler is 34 bytes long, so the whole message is 6 bytes short of 16
    // MiB.
    std::string text = R"({"ActionId":3333,"Sid":"s","W":")" + std::string(16u * 1024u * 1024u - 40, 'x') + "\"}";
    const std::string logged = maskedForLog(text);
    // The 40 spare bytes leave room for the note on what was cut, which takes 26 here: 6 for " ...
    // (", 8 digits and 12 for the rest.
    EXPECT_LT(logged.size(), 2048u + 40u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(logged.rfind(R"({"ActionId":3333,"Sid":"***","W":"xxx)", 0), 0u);
    // The "***" in place of "s" is two bytes longer than what it stands for.
    EXPECT_NE(logged.find(" ... (" + std::to_string(text.size() - 2046) + " more bytes)"), std::string::npos)
        << logged.substr(2000);
    // Never half a character at the cut.
    const std::string wide = "{\"t\":\"" + [] {
        std::string s;
        // Three bytes per character, 6000 in all, far beyond the cut.
        for (int i = 0; i < 2000; ++i) s += "\xe6\xb8\xaf";
        return s;
    }() + "\"}";
    const std::string cut = maskedForLog(wide);
    const size_t kept = cut.find(" ... (");
    ASSERT_NE(kept, std::string::npos);
    // Six bytes precede the first wide character. Keeping 2048 bytes would leave 2042, which is 2
    // more than a multiple of 3, so the cut has to move back to a character border such as 2046.
    EXPECT_EQ((kept - 6) % 3, 0u) << kept;
}

}  // namespace
