// One host frame over a screen-sized scene: 2,000 nodes, 500 running actions, 50 timers, and the
// same grown four times in nodes and actions, whose frame should cost four times as much.
// The budget is well under 1 ms a frame (the game logic's share of a phone's 16.6 ms frame).
#include <benchmark/benchmark.h>

#include "host/Frame.h"
#include "host/actions/ActionEase.h"
#include "host/actions/FadeTo.h"
#include "host/actions/MoveBy.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/scene/Director.h"
#include "host/scene/Renderer.h"
#include "host/scene/Sprite.h"

namespace {

constexpr int kChildrenPerPanel = 99;
constexpr int kTimers = 50;

// Stands in for a drawing backend: touches what a real one reads of each node.
class CountingRenderer : public host::Renderer {
  public:
    void drawNode(const host::Node& node, const host::AffineTransform& t, uint8_t opacity) override {
        sum_ += t.tx + t.ty + opacity;
        ++drawn_;
    }
    double sum_ = 0;
    long drawn_ = 0;
};

std::shared_ptr<host::FiniteTimeAction> actionNumber(int i) {
    switch (i % 4) {
        case 0:
            return host::Sequence::create(host::MoveBy::create(0.8, {30, 0}),
                                          host::MoveBy::create(0.8, {-30, 0}));
        case 1:
            return host::RotateBy::create(3.0, 360);
        case 2:
            return host::Sequence::create(host::EaseExponentialOut::create(host::ScaleTo::create(0.5, 1.1)),
                                          host::EaseElasticOut::create(host::ScaleTo::create(0.5, 1.0), 0.3));
        default:
            return host::Sequence::create(host::FadeTo::create(1.0, 70), host::FadeTo::create(1.0, 200));
    }
}

// Panels of 99 children (sprites and holders) under one scene: 20 panels make 2,001 nodes.
std::shared_ptr<host::Node> buildScene(long& ticks, int panels, int actions) {
    auto scene = host::Node::create();
    std::vector<host::Node*> leaves;
    for (int p = 0; p < panels; ++p) {
        auto panel = host::Node::create();
        panel->setPosition(10.0 * p, 20.0 * p);
        panel->setCascadeOpacityEnabled(p % 2 == 0);
        for (int c = 0; c < kChildrenPerPanel; ++c) {
            std::shared_ptr<host::Node> n = c % 3 == 0 ? host::Node::create() : host::Sprite::create();
            n->setPosition(c * 7.0, c * 3.0);
            n->setContentSize({40, 40});
            leaves.push_back(n.get());
            panel->addChild(n, c % 5);
        }
        scene->addChild(panel);
    }
    for (int i = 0; i < actions; ++i)
        leaves[static_cast<size_t>(i) * 3 % leaves.size()]->runAction(
            host::RepeatForever::create(actionNumber(i)));
    for (int i = 0; i < kTimers; ++i)
        leaves[static_cast<size_t>(i) * 37 % leaves.size()]->schedule([&ticks](double) { ++ticks; },
                                                                      i % 2 ? 1.0 : 0.0);
    host::Director::getInstance()->replaceScene(scene);
    return scene;
}

void runFrames(benchmark::State& state, host::Renderer* renderer) {
    long ticks = 0;
    auto* director = host::Director::getInstance();
    director->reset();
    const int nodes = static_cast<int>(state.range(0));
    auto scene = buildScene(ticks, (nodes - 1) / (kChildrenPerPanel + 1), static_cast<int>(state.range(1)));
    director->setRenderer(renderer);
    for (auto _ : state) host::runOneFrame(1.0 / 60);
    benchmark::DoNotOptimize(ticks);
    // Per node: the time of a frame divided by the nodes in it.
    state.counters["per_node"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director->reset();
}

void BM_FrameWithoutRenderer(benchmark::State& state) {
    runFrames(state, nullptr);
}

void BM_FrameWithRenderer(benchmark::State& state) {
    CountingRenderer renderer;
    runFrames(state, &renderer);
    benchmark::DoNotOptimize(renderer.sum_);
}

}  // namespace

BENCHMARK(BM_FrameWithoutRenderer)->Args({2001, 500})->Args({8001, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRenderer)->Args({2001, 500})->Unit(benchmark::kMicrosecond);
