// A tap on a city-sized screen and a drag through a long list: what a touch costs the frame.
// A tap walks the whole shown tree to find its listeners front to back; a table scroll step
// reuses rows. Both must stay far below a frame (16.6 ms).
#include <benchmark/benchmark.h>

#include "host/scene/Director.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/BaseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/TScene.h"
#include "host/ui/TableView.h"

namespace {

// 2,000 nodes in 20 panels; every tenth is a non-swallowing button, as on the city map.
std::shared_ptr<host::TScene> buildMap(long& clicks) {
    auto scene = host::TScene::create();
    for (int p = 0; p < 20; ++p) {
        auto panel = host::BaseLayer::create();
        panel->setEnableTouch(false);
        for (int c = 0; c < 99; ++c) {
            std::shared_ptr<host::Node> n;
            if (c % 10 == 0) {
                auto b = host::Button::create();
                b->setScale9Enabled(true);
                b->setContentSize({80, 80});
                b->setSwallowTouches(false);
                b->addClickEventListener([&clicks](host::Widget*) { ++clicks; });
                n = b;
            } else {
                n = host::Node::create();
            }
            n->setPosition(c * 7.0, p * 60.0);
            panel->addChild(n);
        }
        scene->addChild(panel);
    }
    host::Director::getInstance()->replaceScene(scene);
    return scene;
}

void BM_TapOnACityMap(benchmark::State& state) {
    long clicks = 0;
    auto* director = host::Director::getInstance();
    director->reset();
    auto scene = buildMap(clicks);
    auto& touches = *host::TouchDispatcher::getInstance();
    for (auto _ : state) {
        touches.touchBegan(0, {300, 600});
        touches.touchEnded(0, {300, 600});
    }
    benchmark::DoNotOptimize(clicks);
    director->reset();
}

struct Rows : host::TableViewDataSource {
    ptrdiff_t numberOfCellsInTableView(host::TableView*) override { return 1000; }
    host::Size cellSizeForTable(host::TableView*) override { return {600, 90}; }
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* t, ptrdiff_t) override {
        auto cell = t->dequeueCell();
        if (!cell) {
            cell = host::TableViewCell::create();
            for (int i = 0; i < 8; ++i) cell->addChild(host::Node::create());
        }
        return cell;
    }
};

void BM_DragThroughAThousandRows(benchmark::State& state) {
    auto* director = host::Director::getInstance();
    director->reset();
    Rows rows;
    auto scene = host::TScene::create();
    director->replaceScene(scene);
    auto table = host::TableView::create(&rows, {600, 480});
    scene->addChild(table);
    table->reloadData();
    auto& touches = *host::TouchDispatcher::getInstance();
    double y = 100;
    touches.touchBegan(0, {300, y});
    // One move of 10 points per iteration, back to the top when the list ends.
    for (auto _ : state) {
        y += 10;
        touches.touchMoved(0, {300, y});
        if (table->getContentOffset().y >= 0) {
            touches.touchEnded(0, {300, y});
            table->reloadData();
            y = 100;
            touches.touchBegan(0, {300, y});
        }
    }
    touches.touchEnded(0, {300, y});
    director->reset();
}

}  // namespace

BENCHMARK(BM_TapOnACityMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragThroughAThousandRows)->Unit(benchmark::kMicrosecond);
