// An hour of play over the real server link, in simulated time: the client's TCP link talks to a
// test peer on the loopback address, which plays the server and misbehaves on a fixed timetable
// (it drops the connection, sends bursts, oversized and non-JSON frames, leaves in the middle of a
// burst, and once in a while answers no login). Every message the peer sent on a sound connection must reach the client
// once and in order, what the client keeps must not grow, and the store must be intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "TCPManager.h"
#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "host/EventDispatcher.h"
#include "host/FrameDecoder.h"
#include "host/KeyValueStore.h"
#include "host/NetManager.h"
#include "host/TcpTransport.h"
#include "host/UIManager.h"
#include "host/scene/Node.h"
#include "host/scene/Scheduler.h"
#include "main.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"
#include "soak/Halves.h"
#include "soak/LiveHeap.h"
#include "soak/ServerPlayer.h"
#include "support/TestPeer.h"

namespace {

using State = host::TcpTransport::State;

constexpr double kFrame = 1.0 / 60;
constexpr long kFrames = 3600L * 60;
constexpr long kFramesPerSample = 60L * 60;
// The peer's timetable repeats every ten minutes, so both halves of the hour see the same trouble.
constexpr double kCycle = 600;
constexpr double kDropAt = 120, kBurstAt = 240, kBadFrameAt = 360, kSilentAt = 480;
constexpr size_t kBurst = 1000;
constexpr int kMaxSecondsBetweenEvents = 40;
constexpr size_t kHeapSlack = 16 * 1024;
// However slow the machine, the run gives up rather than hold up the suite.
constexpr auto kWallLimit = std::chrono::minutes(4);

struct Sample {
    size_t nodes = 0;
    size_t observers = 0;
    size_t timers = 0;
    size_t heap = 0;
};

// Watches every log line: bounded, and never broken by what the server wrote.
class LineCheck : public host::LogSink {
  public:
    explicit LineCheck(runner::FailureWatch& watch) : watch_(watch), previous_(host::setLogSink(this)) {}
    ~LineCheck() override { host::setLogSink(previous_); }
    void write(std::string_view line) override {
        longest = std::max(longest, line.size());
        if (std::any_of(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; })) ++broken;
        if (line.find("server link: no reply to the login") != std::string_view::npos) ++loginTimeouts;
        watch_.write(line);
    }
    size_t longest = 0;
    size_t broken = 0;
    size_t loginTimeouts = 0;

  private:
    runner::FailureWatch& watch_;
    host::LogSink* previous_;
};

host::Request requestOf(const nlohmann::ordered_json& wire) {
    host::Request request;
    for (const auto& [key, value] : wire.items()) {
        if (value.is_string())
            request.fields.push_back({key, host::RequestField::Kind::String, 0, value.get<std::string>()});
        else
            request.fields.push_back({key, host::RequestField::Kind::Int32, value.get<int32_t>(), {}});
    }
    return request;
}

// The peer's side: the server player's answers and events on every sound connection, a ledger
// of what it sent there, and the trouble of the timetable.
class LinkServer {
  public:
    LinkServer(testing_world::TestPeer& peer, soak::ServerPlayer& player) : peer_(peer), player_(player) {}

    void service(double now) {
        peer_.service();
        if (peer_.acceptedCount() != connection_) {  // a new connection: nothing answered yet
            connection_ = peer_.acceptedCount();
            answered_ = false;
            poisoned_ = false;
        }
        while (!peer_.received().empty()) {
            const host::Request request = requestOf(peer_.received().front());
            peer_.received().pop_front();
            if (request.actionId() == harbor::K_SOCKET_SHAKEHAND_GAME) {
                ++logins;
                if (silentNext_) {
                    silentNext_ = false;
                    continue;
                }
                answered_ = true;
                send({player_.loginSnapshot()});
            } else {
                send(player_.answer(request));
            }
        }
        if (dropping_ && peer_.pendingOutput() == 0) {
            dropping_ = false;
            peer_.dropClient();
        }
        if (!peer_.hasClient()) answered_ = false;
        if (now >= nextEvent_ && !dropping_) {
            send(player_.happen(now));
            nextEvent_ += std::uniform_int_distribution<int>(1, kMaxSecondsBetweenEvents)(gaps_);
        }
    }

    // Closes the connection once everything sent has gone out (the client reads it meanwhile)
    // and everything sent to it is read, so that the close is an orderly one.
    void drop() { dropping_ = true; }
    void burst(double now) {
        std::vector<testing_world::ScriptedMessage> messages;
        while (messages.size() < kBurst) {
            auto more = player_.happen(now);
            messages.insert(messages.end(), more.begin(), more.end());
        }
        send(messages);
        ++bursts;
    }
    // The client must close at this frame; what follows on this connection would be lost.
    void badFrame(bool oversized) {
        if (!sound()) return;
        const std::string payload = "{\"ActionId\": 3333,";
        // A header announcing 16 MiB and one byte, or a payload cut off in the middle.
        peer_.sendRaw(oversized ? std::string("\x01\x00\x00\x01", 4) : host::encodeFrame(payload));
        poisoned_ = true;
        ++badFrames;
    }
    void silenceNextLogin() {
        silentNext_ = true;
        drop();
    }

    // What the peer sent on sound connections and the client has not received yet, in order.
    std::deque<std::string> owed;
    int logins = 0;
    int bursts = 0;
    int badFrames = 0;

  private:
    bool sound() const { return peer_.hasClient() && answered_ && !poisoned_; }

    void send(const std::vector<testing_world::ScriptedMessage>& messages) {
        if (!sound()) return;
        std::string bytes;
        for (const auto& m : messages) {
            bytes += host::encodeFrame(m.text);
            owed.push_back(m.text);
        }
        peer_.sendRaw(bytes);
    }

    testing_world::TestPeer& peer_;
    soak::ServerPlayer& player_;
    int connection_ = 0;
    bool answered_ = false;
    bool poisoned_ = false;
    bool silentNext_ = false;
    bool dropping_ = false;
    std::mt19937 gaps_{11};
    double nextEvent_ = 5;
};

TEST(LinkSoak, AnHourOverALinkThatMisbehavesLosesNothingAndKeepsTheClientBounded) {
    const auto wallEnd = std::chrono::steady_clock::now() + kWallLimit;
    runner::FailureWatch watch;
    LineCheck lines(watch);
    std::vector<Sample> samples;
    samples.reserve(kFrames / kFramesPerSample);  // on the heap they measure
    size_t delivered = 0, outOfOrder = 0;
    {
        runner::HostSettings settings;
        settings.seed = 20240502;
        runner::HostWorld world(settings);
        auto& store = host::KeyValueStore::getInstance();
        store.setIntegerForKey("linkSoak", 1);
        ASSERT_TRUE(store.flush());
        harbor::main();
        soak::ServerPlayer player(20240502);
        testing_world::TestPeer peer;
        LinkServer server(peer, player);

        host::ServerLinkSettings link;
        link.host = "127.0.0.1";
        link.port = peer.port();
        link.userId = 10001;
        link.token = "soak-token";
        auto transport = std::make_unique<host::TcpTransport>(link);
        auto* net = host::NetManager::getInstance();
        net->setTransport(transport.get());
        bool loginReplied = false;
        net->setMessageSink([&](const std::string& text, int actionId) {
            ++delivered;
            if (server.owed.empty() || server.owed.front() != text)
                ++outOfOrder;
            else
                server.owed.pop_front();
            if (actionId == harbor::K_SOCKET_SHAKEHAND_GAME) loginReplied = true;
            harbor::__TCPRequestReceived(text, actionId);
        });

        bool entered = false;
        double lastPhase = 0;
        for (long frame = 1; frame <= kFrames; ++frame) {
            world.frame(kFrame);
            if (loginReplied && !entered) {
                harbor::PushMainScene();
                entered = true;
            }
            const double now = world.clock().now();
            server.service(now);
            const int cycle = static_cast<int>(now / kCycle);
            const double phase = now - cycle * kCycle;
            auto crossed = [&](double at) { return lastPhase < at && phase >= at; };
            if (crossed(kDropAt)) {
                if (cycle % 2 == 1) server.burst(now);  // and leaves while it is still coming in
                server.drop();
            }
            if (crossed(kBurstAt)) server.burst(now);
            if (crossed(kBadFrameAt)) server.badFrame(cycle % 2 == 0);
            if (crossed(kSilentAt)) server.silenceNextLogin();
            lastPhase = phase;
            // Half a minute off the timetable, which runs on whole minutes.
            if (frame % kFramesPerSample == kFramesPerSample / 2) {
                host::UIManager::getInstance()->clearToasts();
                samples.push_back({host::Node::liveCount(), host::EventDispatcher::getInstance().listenerCount(),
                                   host::Scheduler::getInstance()->timerCount(), soak::liveHeapBytes()});
                ASSERT_LT(std::chrono::steady_clock::now(), wallEnd) << "minute " << samples.size();
            }
        }
        // What is still on its way arrives within a few more frames (the peer sends nothing new).
        for (int i = 0; i < 600 && !server.owed.empty(); ++i) {
            world.frame(kFrame);
            peer.service();
        }
        EXPECT_TRUE(entered);
        EXPECT_EQ(transport->state(), State::Connected);
        EXPECT_EQ(server.owed.size(), 0u) << "messages sent on a sound connection never arrived";
        EXPECT_EQ(server.bursts, 9);
        EXPECT_EQ(server.badFrames, 6);
        EXPECT_GE(server.logins, 6 * 4 + 1);
        net->setTransport(nullptr);
        transport.reset();

        store.reload();
        EXPECT_EQ(store.getIntegerForKey("linkSoak"), 1) << "the store lost a key";
    }

    EXPECT_EQ(outOfOrder, 0u) << "a message arrived twice, out of order, or was never sent";
    EXPECT_GT(delivered, 6 * kBurst);
    EXPECT_EQ(lines.loginTimeouts, 6u);
    EXPECT_EQ(lines.broken, 0u);
    EXPECT_LT(lines.longest, 2048u + 64u) << "a log line was not capped";
    EXPECT_EQ(watch.assertions(), 0u) << watch.firstFailure();
    EXPECT_EQ(watch.observerFailures(), 0u) << watch.firstFailure();
    EXPECT_FALSE(std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.nodes == 0; }))
        << "the main scene was not up for the whole hour";

    const std::vector<std::pair<const char*, size_t Sample::*>> counts = {
        {"live nodes", &Sample::nodes}, {"observers", &Sample::observers}, {"timers", &Sample::timers}};
    for (const auto& [name, field] : counts) {
        auto [first, second] = soak::halves(samples, field);
        EXPECT_LE(second, first) << name << " grew over the hour";
    }
    auto [firstHeap, secondHeap] = soak::halves(samples, &Sample::heap);
    EXPECT_LE(secondHeap, firstHeap + kHeapSlack) << "the heap grew over the hour";
    EXPECT_EQ(host::Node::liveCount(), 0u);
    EXPECT_EQ(host::EventDispatcher::getInstance().listenerCount(), 0u);
    RecordProperty("messages", std::to_string(delivered));
}

}  // namespace
