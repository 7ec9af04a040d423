// The host executable: runs a scenario of scripted server messages against the client and
// prints the transcript.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "host/scene/Director.h"
#include "runner/ScenarioRunner.h"

#ifdef HARBOR_HAS_RENDER
#include <SDL.h>

#include "host/render/SdlWindow.h"
#include "host/render/SoftwareRenderer.h"
#endif

namespace {

void printHelp() {
    std::cout << "usage: harbor [options]\n"
                 "  --scenario FILE   scenario to run (default: res/scenarios/demo.jsonl)\n"
                 "  --tables DIR      folder of the packaged tables (default: res/config/)\n"
                 "  --writable DIR    writable folder (default: a fresh temporary folder)\n"
                 "  --layouts DIR     folder of the layout files (default: res/layout/)\n"
                 "  --local-sheet     read only the packaged tables\n"
                 "  --seed N          seed of the random source\n"
                 "  --screenshot FILE at the end, a PNG of the last scene\n"
                 "  --window          after the scenario, keep the client running in a window;\n"
                 "                    the mouse is a finger (close the window to stop)\n"
                 "  --help            this list\n";
}

// The client in real time in a window until it is closed. Returns the exit code.
int runInWindow(runner::ScenarioRunner& runner) {
#ifdef HARBOR_HAS_RENDER
    try {
        host::SoftwareRenderer* renderer = runner.renderer();
        host::Size size = host::Director::getInstance()->getWinSize();
        host::SdlWindow window("harbor", static_cast<int>(size.width), static_cast<int>(size.height));
        host::Director::getInstance()->setRenderer(renderer);
        auto onTouch = [](host::SdlWindow::TouchPhase, const host::Vec2&) {};
        uint64_t last = SDL_GetTicks64();
        while (window.pollEvents(onTouch)) {
            uint64_t now = SDL_GetTicks64();
            // A stalled window must not make the clocks leap.
            double dt = std::min(0.1, (now - last) / 1000.0);
            last = now;
            runner.world().frame(dt);
            window.show(renderer->canvas());
            SDL_Delay(static_cast<uint32_t>(
                std::max<int64_t>(0, 16 - static_cast<int64_t>(SDL_GetTicks64() - now))));
        }
        host::Director::getInstance()->setRenderer(nullptr);
        return 0;
    } catch (const std::exception& e) {
        host::Director::getInstance()->setRenderer(nullptr);
        std::cerr << "harbor: " << e.what() << '\n';
        return 1;
    }
#else
    std::cerr << "harbor: --window needs a build with SDL2 (scripts/deps installs it)\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    runner::HostSettings settings;
    std::string scenario = settings.resDir + "/scenarios/demo.jsonl";
    std::string screenshot;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "harbor: " << name << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--scenario") {
            scenario = value("--scenario");
        } else if (arg == "--tables") {
            settings.tablesDir = value("--tables");
        } else if (arg == "--writable") {
            settings.writableDir = value("--writable");
        } else if (arg == "--layouts") {
            settings.layoutsDir = value("--layouts");
        } else if (arg == "--screenshot") {
            screenshot = value("--screenshot");
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--local-sheet") {
            settings.localSheet = true;
        } else if (arg == "--seed") {
            std::string v = value("--seed");
            char* end = nullptr;
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-') {
                std::cerr << "harbor: --seed needs a whole number, not \"" << v << "\"\n";
                return 2;
            }
            settings.seed = seed;
        } else {
            std::cerr << "harbor: unknown option \"" << arg << "\" (see --help)\n";
            return 2;
        }
    }
    std::vector<runner::Step> steps;
    if (int code = runner::readScenarioFile(scenario, steps, std::cerr)) return code;
    runner::ScenarioRunner runner(settings, std::cout);
    int code = runner.run(steps, scenario, std::cerr);
    if (window) {
        if (int w = runInWindow(runner); w && !code) code = w;
    }
    if (!screenshot.empty()) {
        std::string problem;
        try {
            problem = runner.screenshot(screenshot);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) {
            std::cerr << "harbor: screenshot of the last scene in " << screenshot << '\n';
        } else {
            std::cerr << "harbor: " << problem << '\n';
            if (!code) code = 1;
        }
    }
    return code;
}
