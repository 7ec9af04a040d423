// A day of play in compressed time: 24 hours on the manual clock at 60 frames a second, with a
// scripted server sending a seeded mix of valid pushes and replies. Whatever the client keeps
// (nodes, observers, timers, actions, records, heap) must not grow from the first half of the day
// to the second, no handler may fail, and the client must tear down to nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/RewardManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "host/EventDispatcher.h"
#include "host/NetManager.h"
#include "host/UIManager.h"
#include "host/scene/ActionManager.h"
#include "host/scene/Node.h"
#include "host/scene/Scheduler.h"
#include "main.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"
#include "soak/Halves.h"
#include "soak/LiveHeap.h"
#include "soak/SoakServer.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr long kFramesPerHour = 3600L * kFramesPerSecond;
constexpr int kHours = 24;
// Every minute, so that each half of the day sees every state that comes and goes (a research
// timer, a popup's nodes).
constexpr long kFramesPerSample = 60L * kFramesPerSecond;
// A reconnect brings a fresh login snapshot.
constexpr double kSecondsBetweenLogins = 6 * 3600;
// Something happens on the server every 1 to 40 seconds.
constexpr int kMaxSecondsBetweenEvents = 40;
// Heap that may come and go with what one message brings (a list of mails, a union's details).
constexpr size_t kHeapSlack = 16 * 1024;

struct Sample {
    size_t nodes = 0;
    size_t observers = 0;
    size_t timers = 0;
    size_t actions = 0;
    size_t bagItems = 0;
    size_t dropLists = 0;
    size_t heap = 0;
    int period = 0;
};

Sample sample() {
    Sample s;
    s.nodes = host::Node::liveCount();
    s.observers = host::EventDispatcher::getInstance().listenerCount();
    s.timers = host::Scheduler::getInstance()->timerCount();
    s.actions = host::ActionManager::getInstance()->actionCount();
    const auto* bag = harbor::GameItemManager::getInstance();
    for (int kind = 0; kind <= 16; ++kind)
        if (auto items = bag->getItemMapByType(kind)) s.bagItems += items->size();
    for (const harbor::SocketAction& action : harbor::kSocketActions)
        if (harbor::RewardManager::getInstance()->getDropItemTab(action.id)) ++s.dropLists;
    s.heap = soak::liveHeapBytes();
    s.period = harbor::UserData::getInstance()->_period;
    return s;
}

TEST(Soak, ADayOfPlayKeepsTheClientBounded) {
    runner::FailureWatch watch;
    std::vector<Sample> samples;
    // Reserved up front: the samples are on the heap they measure.
    samples.reserve(kHours * kFramesPerHour / kFramesPerSample);
    size_t delivered = 0, requests = 0;
    {
        runner::HostSettings settings;
        settings.seed = 20240501;
        runner::HostWorld world(settings);
        harbor::main();
        soak::ServerPlayer player(20240501);
        soak::SoakServer server(player);
        host::NetManager::getInstance()->setTransport(&server);

        server.queue({player.loginSnapshot()});
        world.frame(kFrame);
        harbor::PushMainScene();
        ASSERT_TRUE(harbor::isEnterGame());

        std::mt19937 gaps(7);
        std::uniform_int_distribution<int> gap(1, kMaxSecondsBetweenEvents);
        double nextEvent = gap(gaps);
        double nextLogin = kSecondsBetweenLogins;
        for (long frame = 1; frame <= kHours * kFramesPerHour; ++frame) {
            world.frame(kFrame);
            const double now = world.clock().now();
            if (now >= nextEvent) {
                server.queue(player.happen(now));
                nextEvent += gap(gaps);
            }
            if (now >= nextLogin) {
                server.queue({player.loginSnapshot()});
                nextLogin += kSecondsBetweenLogins;
            }
            if (frame % kFramesPerSample == 0) {
                // The host's record of toasts is for tests; the phone's toasts are gone once shown.
                host::UIManager::getInstance()->clearToasts();
                samples.push_back(sample());
            }
        }
        delivered = server.delivered();
        requests = server.requests();
        EXPECT_GE(player.period(), 3);
        host::NetManager::getInstance()->setTransport(nullptr);
    }

    EXPECT_GT(delivered, 24u * 3600 / kMaxSecondsBetweenEvents);
    EXPECT_EQ(watch.assertions(), 0u) << watch.firstFailure();
    EXPECT_EQ(watch.observerFailures(), 0u) << watch.firstFailure();
    ASSERT_EQ(samples.size(), static_cast<size_t>(kHours * kFramesPerHour / kFramesPerSample));
    // Each period draws a bigger city, so growth is measured within the last period only: its
    // first half against its second.
    const int lastPeriod = samples.back().period;
    std::erase_if(samples, [&](const Sample& s) { return s.period != lastPeriod; });
    ASSERT_GE(samples.size(), static_cast<size_t>(4 * kFramesPerHour / kFramesPerSample));
    const std::vector<std::pair<const char*, size_t Sample::*>> counts = {
        {"live nodes", &Sample::nodes},   {"observers", &Sample::observers},
        {"timers", &Sample::timers},      {"actions", &Sample::actions},
        {"bag items", &Sample::bagItems}, {"drop lists", &Sample::dropLists}};
    for (const auto& [name, field] : counts) {
        auto [first, second] = soak::halves(samples, field);
        EXPECT_LE(second, first) << name << " grew over the day";
    }
    auto [firstHeap, secondHeap] = soak::halves(samples, &Sample::heap);
    EXPECT_LE(secondHeap, firstHeap + kHeapSlack) << "the heap grew over the day";

    // The run ends cleanly: nothing of the client is left behind.
    EXPECT_EQ(host::Node::liveCount(), 0u);
    EXPECT_EQ(host::EventDispatcher::getInstance().listenerCount(), 0u);
    EXPECT_EQ(host::Scheduler::getInstance()->timerCount(), 0u);
    RecordProperty("messages", std::to_string(delivered));
    RecordProperty("requests", std::to_string(requests));
}

}  // namespace
