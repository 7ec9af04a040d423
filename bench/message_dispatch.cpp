// Cost of one server message through the message entry: a bag-change push delivered to N
// observers. The text is decoded once per message, so the cost of more observers is only their
// own work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TCPManager.h"
#include "app/CommonDef.h"
#include "app/ObserverRegistry.h"
#include "host/EventDispatcher.h"
#include "host/Log.h"

namespace {

class NullLog : public host::LogSink {
  public:
    void write(std::string_view) override {}
    bool listening() const override { return false; }
};

struct Observer : harbor::ObserverOwner {
    std::string observerName() const override { return "BenchObserver"; }
    double total = 0;
};

// A push as the server sends it after a build: rewards, costs, final counts and production.
std::string bagPush() {
    std::string gi, pd;
    for (int id : {0, 1, 2, 100, 101, 201, 301, 1001, 1002, 1003, 2001, 2002}) {
        gi += (gi.empty() ? "" : ",") + ("\"" + std::to_string(id) + "\":" + std::to_string(id * 37 + 5));
        pd += (pd.empty() ? "" : ",") + ("\"" + std::to_string(id) + "\":" + std::to_string(id % 7) + ".5");
    }
    return R"({"ActionId":3333,"MsgId":"81234","St":"ok","Sid":"9f86d081884c7d65","Uid":"100042","ACT":1003,)"
           R"("RE":[{"ID":2,"NUM":150},{"ID":101,"NUM":20.5}],"CO":[{"ID":2,"NUM":300}],)"
           R"("GI":{)" +
           gi + R"(},"PD":{)" + pd + "}}";
}

std::vector<std::unique_ptr<Observer>> addObservers(int count) {
    std::vector<std::unique_ptr<Observer>> observers;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<Observer>();
        Observer* self = o.get();
        // Each reads what a manager or a screen would: the causing action and one block.
        harbor::Net_Add_Observer(
            self,
            [self, i](const harbor::MessageEvent& e) {
                self->total += e.msg().causingAction().asInt().value_or(0);
                if (i == 0)
                    for (const auto& [id, v] : e.msg()["GI"].numericEntries())
                        self->total += v.asNumber().value_or(0);
            },
            harbor::K_SOCKET_CHANGE_BAG_ITEM);
        observers.push_back(std::move(o));
    }
    return observers;
}

void BM_BagPushToObservers(benchmark::State& state) {
    NullLog sink;
    host::LogSink* previous = host::setLogSink(&sink);
    std::vector<std::unique_ptr<Observer>> observers = addObservers(static_cast<int>(state.range(0)));
    const std::string text = bagPush();
    for (auto _ : state) harbor::__TCPRequestReceived(text, harbor::K_SOCKET_CHANGE_BAG_ITEM);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel("one iteration = one message");
    benchmark::DoNotOptimize(observers.front()->total);
    observers.clear();
    host::EventDispatcher::getInstance().removeAllEventListeners();
    host::setLogSink(previous);
}
BENCHMARK(BM_BagPushToObservers)->Arg(1)->Arg(15);

// The floor under a delivery: one bare parse of the same text.
void BM_ParseBagPush(benchmark::State& state) {
    const std::string text = bagPush();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseBagPush);

// The two above as one ratio: blocks of pushes to 15 observers and blocks of bare parses taken in
// turn, so that a busy machine weighs on both alike.
void BM_BagPushOverBareParse(benchmark::State& state) {
    constexpr int kBlock = 32;
    NullLog sink;
    host::LogSink* previous = host::setLogSink(&sink);
    std::vector<std::unique_ptr<Observer>> observers = addObservers(15);
    const std::string text = bagPush();
    using Clock = std::chrono::steady_clock;
    Clock::duration push{}, parse{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) harbor::__TCPRequestReceived(text, harbor::K_SOCKET_CHANGE_BAG_ITEM);
        const auto pushed = Clock::now();
        for (int i = 0; i < kBlock; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(text));
        parse += Clock::now() - pushed;
        push += pushed - start;
    }
    state.counters["ratio"] = static_cast<double>(push.count()) / static_cast<double>(parse.count());
    benchmark::DoNotOptimize(observers.front()->total);
    observers.clear();
    host::EventDispatcher::getInstance().removeAllEventListeners();
    host::setLogSink(previous);
}
BENCHMARK(BM_BagPushOverBareParse);

}  // namespace
