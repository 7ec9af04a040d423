/*
 * Drives the client's TCP link to the game server against a test peer on the loopback address.
 * Requests go through the request writer and NetManager into the transport, and come out as JSON
 * in the peer's received list; messages travel back as frames and are counted through the log
 * lines their delivery writes. The test has to run both ends itself: client frames move the link,
 * and service calls move the peer. Retry delays and the login timeout follow the test clock, which
 * moves when a test advances it, while real time merely bounds the waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "TCPManager.h"
#include "host/FrameDecoder.h"
#include "host/NetManager.h"
#include "host/RequestWriter.h"
#include "host/TcpTransport.h"
#include "support/TestPeer.h"
#include "support/TestWorld.h"

namespace {

using json = nlohmann::ordered_json;
using State = host::TcpTransport::State;

// Must equal the TOKEN inside kHandshake, and be distinctive enough that finding it in the log
// means the token itself was written there.
constexpr const char* kToken = "s3cret-T0KEN";
// Compared as text, so the order of the keys counts as well as their values. The UID is the userId
// set in SetUp.
constexpr const char* kHandshake = R"({"UID":4242,"TOKEN":"s3cret-T0KEN","ActionId":1001})";

// Builds a frame's length prefix alone, high byte first, so a test can announce a length it never
// sends: 40 becomes the bytes 0, 0, 0, 40. The braces choose the string constructor that takes a
// list of characters, so zero bytes are kept and the result is four bytes long for any n.
std::string rawHeader(uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

// Gives each test its own world, listening peer and transport. The transport connects while client
// frames run, so a test starts with login() before it exchanges anything else.
class ServerLink : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ServerLinkSettings s;
        s.host = "127.0.0.1";
        s.port = peer.port();
        s.userId = 4242;
        s.token = kToken;
        // With the cap below, failures in a row wait 0.5, 1, 2 and then 2 s again. The reconnect
        // tests spell these numbers out in the log lines they expect.
        s.firstRetryDelay = 0.5;
        s.maxRetryDelay = 2.0;
        // Small enough for the slow-peer test to pass with a handful of 256 KiB requests once the
        // socket's own buffers are full.
        s.maxPendingOutput = 1024 * 1024;
        link = std::make_unique<host::TcpTransport>(s);
        // NetManager gets a plain pointer; the fixture keeps ownership.
        host::NetManager::getInstance()->setTransport(link.get());
    }
    void TearDown() override {
        // The link dies with the fixture after this method, while NetManager is a singleton that
        // outlives it, so the pointer has to be taken back first.
        host::NetManager::getInstance()->setTransport(nullptr);
        EXPECT_FALSE(world.log().contains(kToken)) << "the token reached the log";
    }

    // Client frames (no host time passes) and peer service until `done`, for at most 5 s.
    bool pump(const std::function<bool()>& done) {
        // Real time, because bytes need it to cross the sockets; the test clock stands still here,
        // so no retry or timeout can come due by waiting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // A full round runs before the first check, so even a condition that already holds
            // costs one client frame.
            world.frames(1, 0.0);
            peer.service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // Connects (again) and takes the login the client sends first.
    void login() {
        // Connected alone is not enough: the login may still be on its way, and the next line
        // reads the front of the list.
        ASSERT_TRUE(pump([&] { return link->state() == State::Connected && !peer.received().empty(); }));
        EXPECT_EQ(peer.received().front().dump(), kHandshake);
        // Taken out so that received() then holds just the test's own requests, which later checks
        // count and index from 0.
        peer.received().pop_front();
    }
    // Fields are written in the order given, and that order becomes the key order of the JSON the
    // peer sees. The writer is shared, so it is reset before a new request is filled in.
    void sendRequest(const std::vector<host::RequestField>& fields) {
        host::RequestWriter::resetData();
        auto* w = host::RequestWriter::getInstance();
        for (const auto& f : fields) {
            if (f.kind == host::RequestField::Kind::Int32)
                w->writeInt32(f.key, f.intValue);
            else
                w->writeString(f.key, f.textValue);
        }
        host::NetManager::getInstance()->requestSendData();
    }
    static host::RequestField i32(const char* key, int32_t v) {
        return {key, host::RequestField::Kind::Int32, v, {}};
    }
    static host::RequestField str(const char* key, std::string v) {
        return {key, host::RequestField::Kind::String, 0, std::move(v)};
    }
    // Counts through the log, so clearing the log also sets this back to zero.
    size_t deliveries() { return world.log().count("__TCPRequestReceived Success"); }

    // Members are destroyed in reverse order: the link goes first, while the peer and the world
    // still exist.
    testing_world::TestWorld world;
    testing_world::TestPeer peer;
    std::unique_ptr<host::TcpTransport> link;
};

TEST_F(ServerLink, LogsInFirstThenRequestsArriveInOrderWithTheirFields) {
    login();
    // The three requests are queued without a frame between them, so their order on arrival is the
    // order of the queue. ActionId comes last because it is written last.
    sendRequest({i32("POS", 5), i32("ActionId", 1003)});
    // An empty string has to be sent as an empty field, not left out. The smallest int32 is
    // written as a subtraction because 2147483648 does not fit an int.
    sendRequest({str("UN", "长风商会"), str("DES", ""), i32("FID", 2), i32("LL", -2147483647 - 1),
                 i32("ActionId", 1301)});
    sendRequest({i32("ActionId", 1002)});
    ASSERT_TRUE(pump([&] { return peer.received().size() == 3; }));
    EXPECT_EQ(peer.received()[0].dump(), R"({"POS":5,"ActionId":1003})");
    EXPECT_EQ(peer.received()[1].dump(),
              R"({"UN":"长风商会","DES":"","FID":2,"LL":-2147483648,"ActionId":1301})");
    EXPECT_EQ(peer.received()[2].dump(), R"({"ActionId":1002})");
    EXPECT_EQ(peer.badPayloads(), 0);
}

TEST_F(ServerLink, MessagesReachTheEntryBetweenFramesNeverInsideASend) {
    std::vector<std::string> texts;
    // Records the exact text, then passes it on to the game's entry, which writes the log line
    // deliveries() counts.
    host::NetManager::getInstance()->setMessageSink([&](const std::string& text, int actionId) {
        texts.push_back(text);
        harbor::__TCPRequestReceived(text, actionId);
    });
    login();
    // The spaces matter: parsing and dumping the text again would drop them, and the comparison
    // with texts[0] would fail.
    const std::string first = R"({ "ActionId": 1002, "ret": 1 })";  // delivered as it stands
    peer.sendRaw(host::encodeFrame(first));
    peer.sendMessage({{"ActionId", 3333}, {"ACT", 1003}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Used instead of pump() because each round must also send, so that a send can happen while a
    // message is waiting to be read. The count may change in world.frames, not in sendRequest.
    while (deliveries() < 2 && std::chrono::steady_clock::now() < deadline) {
        const size_t before = deliveries();
        sendRequest({i32("ActionId", 1006)});
        EXPECT_EQ(deliveries(), before) << "delivered inside a send";
        world.frames(1, 0.0);
        peer.service();
    }
    ASSERT_EQ(deliveries(), 2u);
    const auto& lines = world.log().lines();
    auto at = std::find(lines.begin(), lines.end(), "__TCPRequestReceived Success, actionId = 1002");
    ASSERT_NE(at, lines.end());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], first);
    // The search starts at the line for 1002, so it also proves that 3333 was delivered after it.
    EXPECT_NE(std::find(at, lines.end(), "__TCPRequestReceived Success, actionId = 3333"), lines.end());
}

TEST_F(ServerLink, ASlowPeerNeverHoldsUpAFrame) {
    login();
    // A message trickling in a byte per frame arrives once, whole, after its last byte.
    const std::string frame = host::encodeFrame(R"({"ActionId":1013,"ret":1})");
    for (size_t i = 0; i < frame.size(); ++i) {
        peer.sendRaw(frame.substr(i, 1));
        world.frames(1, 0.0);
        // After the last byte the message may or may not be in yet, so the count is left to the
        // pump below.
        if (i + 1 < frame.size()) {
            ASSERT_EQ(deliveries(), 0u) << "byte " << i;
        }
    }
    ASSERT_TRUE(pump([&] { return deliveries() == 1; }));

    // A peer that stops reading: sends keep returning, and past the bound requests are dropped.
    peer.setReading(false);
    // Four of these fill the 1 MiB bound, but the system's socket buffers take their share first,
    // so the loop allows up to 200 requests, or 50 MiB.
    const std::string bulk(256 * 1024, 'w');
    int accepted = 0;
    for (int i = 0; i < 200 && !world.log().contains("not reading"); ++i) {
        sendRequest({i32("SEQ", i), str("W", bulk), i32("ActionId", 2001)});
        world.frames(1, 0.0);
        // The loop ends at the first drop, so the accepted requests are SEQ 0 to accepted - 1
        // without a gap, which the last loop relies on.
        if (!world.log().contains("not reading")) ++accepted;
    }
    ASSERT_TRUE(world.log().contains("server link: the server is not reading, request 2001 dropped"));
    // Dropping a request costs that request alone: the link stays up and keeps what it had queued.
    EXPECT_EQ(link->state(), State::Connected);
    EXPECT_GT(link->pendingOutput(), 0u);

    // Once it reads again, every accepted request arrives whole and in order.
    peer.setReading(true);
    ASSERT_TRUE(pump([&] { return peer.received().size() == static_cast<size_t>(accepted); }));
    for (int i = 0; i < accepted; ++i) {
        EXPECT_EQ(peer.received()[i]["SEQ"], i);
        EXPECT_EQ(peer.received()[i]["W"].get_ref<const std::string&>().size(), bulk.size());
    }
}

TEST_F(ServerLink, ABrokenFrameClosesTheConnectionAndTheClientComesBack) {
    // The field logged may be just a part of the line; peerCloses marks the case where the fault
    // shows only once the connection ends.
    struct Case {
        const char* name;
        std::string bytes;
        bool peerCloses;
        const char* logged;
    };
    // The oversized case sends no payload, so the announced length alone must be refused. The
    // truncated one sends 4 header bytes and 12 of the 40 promised, hence 16 bytes into a frame.
    const Case cases[] = {
        {"oversized", rawHeader(16 * 1024 * 1024 + 1), false,
         "server link: frame of 16777217 bytes is over the 16 MiB limit, closing the connection"},
        {"not JSON", host::encodeFrame("{\"ActionId\": 1002,"), false,
         "server link: message of 18 bytes is not JSON, closing the connection"},
        {"empty", host::encodeFrame(""), false, "server link: message of 0 bytes is not JSON"},
        {"bad UTF-8", host::encodeFrame("{\"ActionId\":1002,\"W\":\"\xff\"}"), false, "is not JSON"},
        {"truncated", rawHeader(40) + "{\"ActionId\":", true,
         "server link: truncated frame: the server closed the connection 16 bytes into a frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        world.log().clear();
        // Sent just ahead of the bad bytes on the same connection: a broken frame must not cost
        // the good message before it.
        peer.sendMessage({{"ActionId", 1002}, {"ret", 1}});
        peer.sendRaw(c.bytes);
        if (c.peerCloses) {
            // Waits until the peer has handed its bytes over, since dropping the client earlier
            // could lose them.
            ASSERT_TRUE(pump([&] { return peer.pendingOutput() == 0; }));
            peer.dropClient();
        }
        ASSERT_TRUE(pump([&] { return link->state() == State::Waiting; }));
        EXPECT_TRUE(world.log().contains(c.logged));
        EXPECT_EQ(deliveries(), 1u) << "the message before the broken frame";
        // The same 0.5 s in each pass: after a connection that worked, the back-off starts over
        // instead of growing to 1 and 2 s.
        EXPECT_TRUE(world.log().contains("server link: reconnecting in 0.5 s"));
        // pump() passes no host time, so without this step the next login() would wait in vain.
        world.clock().advance(0.5);
    }
    login();
}

TEST_F(ServerLink, AMessageWithoutAnActionIdIsSkippedAndTheLinkStays) {
    login();
    // All eight are valid JSON, so none may close the link. Cut to 32 bits, 4294967296 would turn
    // into 0 and 2147483648 into the smallest int32, so the range has to be checked before
    // converting.
    for (const char* text :
         {"[1,2]", "{\"ret\":1}", "{\"ActionId\":\"1002\"}", "{\"ActionId\":1.5}",
          "{\"ActionId\":4294967296}", "{\"ActionId\":2147483648}", "{\"ActionId\":null}", "7"})
        peer.sendRaw(host::encodeFrame(text));
    peer.sendMessage({{"ActionId", -5}});
    peer.sendMessage({{"ActionId", 2147483647}});
    // These two follow the eight on the same connection, so once they are in, the eight have been
    // dealt with and can be counted.
    ASSERT_TRUE(pump([&] { return deliveries() == 2; }));
    EXPECT_TRUE(world.log().contains("__TCPRequestReceived Success, actionId = -5"));
    EXPECT_TRUE(world.log().contains("__TCPRequestReceived Success, actionId = 2147483647"));
    EXPECT_EQ(world.log().count("server link: message without a whole-number ActionId skipped"), 8u);
    EXPECT_EQ(link->state(), State::Connected);
}

TEST_F(ServerLink, ReconnectsWithBackOffAfterThePeerRestartsAndLogsInAgain) {
    login();
    peer.stop();
    ASSERT_TRUE(pump([&] { return link->state() == State::Waiting; }));
    EXPECT_TRUE(
        world.log().contains("server link: the server closed the connection, closing the connection"));

    // POS is 1 here and 2 in the request after the reconnect, so a late delivery of this one could
    // not be mistaken for the other.
    sendRequest({i32("POS", 1), i32("ActionId", 1003)});
    EXPECT_TRUE(world.log().contains("server link: not connected, request 1003 dropped"));

    // Host time drives the back-off: without it no attempt is made, however many frames run.
    world.frames(30, 0.0);
    EXPECT_FALSE(world.log().contains("cannot connect"));
    // The first wait, 0.5 s, was set when the connection was lost. Each failed attempt then
    // doubles it up to the cap of 2 s. Advancing by 2 s covers the longest wait and leads to one
    // attempt per pass, three in all.
    for (const char* next : {"1", "2", "2"}) {
        world.clock().advance(2.0);
        const std::string line = std::string("server link: reconnecting in ") + next + " s";
        // The line for 2 s is expected twice, so the wait is for one more than already seen.
        const size_t seen = world.log().count(line);
        ASSERT_TRUE(pump([&] { return world.log().count(line) > seen; })) << line;
    }
    EXPECT_EQ(world.log().count("server link: cannot connect to 127.0.0.1:" + std::to_string(peer.port())),
              3u);

    peer.start();
    world.clock().advance(2.0);
    login();
    // The first login and this one; the failed attempts between them never reached the peer.
    EXPECT_EQ(peer.acceptedCount(), 2);
    EXPECT_TRUE(peer.received().empty()) << "the dropped request must not come back";
    sendRequest({i32("POS", 2), i32("ActionId", 1003)});
    ASSERT_TRUE(pump([&] { return peer.received().size() == 1; }));
    EXPECT_EQ(peer.received()[0].dump(), R"({"POS":2,"ActionId":1003})");
}

TEST_F(ServerLink, ASilentPeerIsLeftAfterFifteenSecondsAndLoggedInToAgain) {
    login();
    // The limit includes its end: at 14.9 s the link still stands, at 15 s it is given up.
    world.clock().advance(14.9);
    world.frames(3, 0.0);
    EXPECT_EQ(link->state(), State::Connected);
    world.clock().advance(0.1);
    ASSERT_TRUE(pump([&] { return link->state() == State::Waiting; }));
    EXPECT_EQ(world.log().count("server link: no reply to the login within 15 s, closing the connection"), 1u);
    EXPECT_TRUE(world.log().contains("server link: reconnecting in 0.5 s"));
    world.clock().advance(0.5);
    login();
    EXPECT_EQ(peer.acceptedCount(), 2);

    // Answered, the login holds however long the peer then stays quiet.
    peer.sendMessage({{"ActionId", 1001}, {"ret", 1}});
    ASSERT_TRUE(pump([&] { return deliveries() == 1; }));
    // Four times the login limit, to show that an answer ends the timer instead of restarting it.
    world.clock().advance(60);
    world.frames(3, 0.0);
    EXPECT_EQ(link->state(), State::Connected);
    EXPECT_EQ(world.log().count("no reply to the login"), 1u);
}

// A burst sent at once reaches the game over several frames, at most a frame's share in each,
// in order, and the rest of it still arrives when the peer closes right after.
TEST_F(ServerLink, ABurstIsSpreadOverFramesInOrder) {
    struct Case {
        const char* name;
        int count;
        size_t padding;
        size_t perFrame;  // the most one frame may deliver
    };
    // At most 256 messages go out in a frame. Each large one is slightly over 100 KiB, so ten stay
    // below 1 MiB and the eleventh crosses it.
    const Case cases[] = {
        {"many small", 2000, 0, 256},
        {"few large", 40, 100 * 1024, 11},  // 1 MiB is passed by the message that crosses it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        world.log().clear();
        std::string burst;
        for (int i = 0; i < c.count; ++i)
            burst += host::encodeFrame(json{{"ActionId", 3333}, {"SEQ", i}, {"W", std::string(c.padding, 'p')}}.dump());
        peer.sendRaw(burst);
        ASSERT_TRUE(pump([&] { return peer.pendingOutput() == 0; }));
        peer.dropClient();
        size_t most = 0;
        int frames = 0;
        for (; frames < 5000 && link->state() != State::Waiting; ++frames) {
            // The game keeps asking while the rest comes in: a write to the closed peer fails,
            // which must not cost what has already arrived.
            for (int k = 0; k < (frames == 0 ? 3 : 1); ++k) {
                // The first write to a closed peer can still succeed and merely draws a reset.
                // Three sends 10 ms apart give that reset time to arrive, so a write fails while
                // much of the burst is still undelivered.
                sendRequest({i32("ActionId", 1006)});
                std::this_thread::sleep_for(std::chrono::milliseconds(frames == 0 ? 10 : 0));
            }
            const size_t before = deliveries();
            world.frames(1, 0.0);
            most = std::max(most, deliveries() - before);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(deliveries(), static_cast<size_t>(c.count));
        EXPECT_LE(most, c.perFrame);
        // Whole-number division gives a lower bound: 2000 / 256 is 7 frames, 40 / 11 is 3.
        EXPECT_GE(frames, c.count / static_cast<int>(c.perFrame));
        int next = 0;
        for (const auto& line : world.log().lines())
            if (line.rfind(R"({"ActionId":3333,"SEQ":)", 0) == 0) {
                // The comma ends the number, so that SEQ 1 does not also match 10 or 100.
                EXPECT_EQ(line.rfind(R"({"ActionId":3333,"SEQ":)" + std::to_string(next++) + ",", 0), 0u);
            }
        EXPECT_EQ(next, c.count);
        // Closed by the peer, or by the write that found it gone.
        EXPECT_TRUE(world.log().contains("server link: the server closed the connection, closing the connection") ||
                    world.log().contains("server link: write failed: "));
        // Passes the first retry delay, so the next case can log in over a new connection.
        world.clock().advance(0.5);
    }
}

}  // namespace
