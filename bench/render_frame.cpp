// Drawing one full 750 x 1334 screen in software: 500 nodes of the kinds screens are made of
// (a background, panels, item icons, Chinese texts with outlines, buttons, a clipped list, bars).
// Reported as frames per second ("fps"); a window wants 60.
#include <benchmark/benchmark.h>

#include <string>

#include "host/render/SoftwareRenderer.h"
#include "host/scene/Director.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "runner/HostWorld.h"

namespace {

// buildScreen indexes this table modulo a literal 8 and kTexts modulo a literal 5, so a change in
// either length means changing those numbers too.
const char* const kIcons[] = {"daojudi_0_0.png",   "daojudi_0_1.png", "daojudi_0_2.png", "daojudi_0_3.png",
                              "touxiang_di_1.png", "xing_0_0.png",    "mail_0_0.png",    "hongbao_0.png"};
const char* const kTexts[] = {"商会公告", "金币 12345", "免费刷新", "请输入商会名称", "Lv.12 研究中"};

// Counts the node itself plus everything below it: a leaf gives 1, a panel with two leaves gives
// 3.
int count(const host::Node& node) {
    int n = 1;
    for (const auto& c : node.getChildren()) n += count(*c);
    return n;
}

// 500 nodes: the scene, a background, 4 panels, and rows of icons, counts, buttons and bars, with
// a clipped list of cells at the bottom.
std::shared_ptr<host::Node> buildScreen(std::vector<host::Text*>& counters) {
    auto scene = host::Node::create();
    auto bg = host::Sprite::create("ui_bg_1_1.jpg");
    bg->setPosition(375, 667);
    scene->addChild(bg);
    for (int p = 0; p < 4; ++p) {
        auto panel = host::ImageView::create("tanchuang_di_1_2.png", host::TextureResType::Plist);
        panel->setScale9Enabled(true);
        panel->setContentSize({700, 230});
        panel->setPosition(375, 1200 - 250 * p);
        scene->addChild(panel);
    }
    auto list = host::ScrollView::create();
    list->setContentSize({700, 300});
    list->setInnerContainerSize({700, 900});
    list->setPosition(25, 20);
    scene->addChild(list);
    int made = 0;
    // The whole tree is counted again before each pass, because a widget may bring child nodes of
    // its own and passes would then not equal nodes. The last one added can carry the total past
    // 500. The recounting is slow but happens in set-up, outside the timed loops.
    for (int i = 0; count(*scene) < 500; ++i, ++made) {
        // Items 4, 9, 14 and 19 go into the list as an icon, a text, a button and a bar. Item 14
        // gets x = 60 + 2 * 125 = 310 and y = 870 - 2 * 100 = 670.
        host::Node* parent = i % 5 == 4 ? static_cast<host::Node*>(list->getInnerContainer()) : scene.get();
        // Six columns by twelve rows, then the grid starts over: item 72 lands on the place of
        // item 0.
        double x = 60 + (i % 6) * 125, y = 1250 - (i / 6 % 12) * 100;
        if (parent != scene.get()) y = 870 - (i / 5) % 9 * 100;
        switch (i % 4) {
            case 0: {
                auto icon = host::Sprite::createWithSpriteFrameName(kIcons[i % 8]);
                icon->setScale(0.6);
                icon->setPosition(x, y);
                parent->addChild(icon);
                break;
            }
            case 1: {
                auto text = host::Text::create(kTexts[i % 5], "", 22);
                text->enableOutline({50, 30, 10, 255}, 2);
                text->setPosition(x, y);
                parent->addChild(text);
                // A raw pointer: the scene owns the text, so the scene must outlive every use of
                // this vector.
                counters.push_back(text.get());
                break;
            }
            case 2: {
                auto button = host::Button::create("ui_anniu_1_1.png", "", "", host::TextureResType::Plist);
                button->setScale(0.5);
                button->setTitleText("确定");
                button->setTitleFontSize(30);
                button->setPosition(x, y);
                parent->addChild(button);
                break;
            }
            default: {
                auto bar = host::LoadingBar::create("jindu_2_2.png", host::TextureResType::Plist, i % 100);
                bar->setScale(0.25, 1);
                bar->setPosition(x, y);
                parent->addChild(bar);
                break;
            }
        }
    }
    return scene;
}

struct Screen {
    Screen() {
        // The frames are registered before buildScreen, which asks for icons by frame name.
        host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("main_scene.plist");
        scene = buildScreen(counters);
        host::Director::getInstance()->replaceScene(scene);
    }
    // Declared first, so the world is constructed before the scene and the renderer and destroyed
    // after them.
    runner::HostWorld world{runner::HostSettings{}};
    std::vector<host::Text*> counters;
    std::shared_ptr<host::Node> scene;
    host::SoftwareRenderer renderer;
};

void BM_RenderFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.renderer.drawRunningScene();
    state.counters["nodes"] = count(*screen.scene);
    // kIsRate divides the count by the measured time: 120 frames in 2 s give 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same with ten texts changing every frame, as countdowns do: their lines are drawn anew.
void BM_RenderFrameWithCountdowns(benchmark::State& state) {
    Screen screen;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        // Tick 1 writes 10 to 19, tick 2 writes 20 to 29, so no text comes back in a later frame
        // and drawn lines cannot be reused. More than ten texts would make the ranges overlap.
        for (size_t i = 0; i < 10 && i < screen.counters.size(); ++i)
            screen.counters[i]->setString("剩余 " + std::to_string(tick * 10 + static_cast<int>(i)));
        screen.renderer.drawRunningScene();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrameWithCountdowns)->Unit(benchmark::kMillisecond);

}  // namespace
