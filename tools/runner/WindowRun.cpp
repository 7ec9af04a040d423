/*
 * Runs a scenario's client live in an SDL window: each pass polls input, advances the world by the
 * elapsed time, shows the renderer's canvas and sleeps off the rest of the frame. Mouse input
 * reaches the client through the shared TouchDispatcher. Without HARBOR_HAS_RENDER the function
 * only writes an error and returns 2.
 */
#include "runner/WindowRun.h"

#include <algorithm>

#include "host/scene/Director.h"
#include "host/touch/TouchDispatcher.h"

#ifdef HARBOR_HAS_RENDER
#include <SDL.h>

#include "host/render/SdlWindow.h"
#include "host/render/SoftwareRenderer.h"
#endif

namespace runner {

int runInWindow(ScenarioRunner& runner, std::ostream& errors) {
#ifdef HARBOR_HAS_RENDER
    try {
        host::SoftwareRenderer* renderer = runner.renderer();
        host::Size size = host::Director::getInstance()->getWinSize();
        host::SdlWindow window("harbor", static_cast<int>(size.width), static_cast<int>(size.height));
        // The Director is shared and outlives this call, so both the normal exit and the catch
        // block reset its renderer to null.
        host::Director::getInstance()->setRenderer(renderer);
        // The mouse is one finger.
        auto onTouch = [](host::SdlWindow::TouchPhase phase, const host::Vec2& at) {
            auto* touches = host::TouchDispatcher::getInstance();
            switch (phase) {
                case host::SdlWindow::TouchPhase::Began:
                    touches->touchBegan(0, at);
                    break;
                case host::SdlWindow::TouchPhase::Moved:
                    touches->touchMoved(0, at);
                    break;
                case host::SdlWindow::TouchPhase::Ended:
                    touches->touchEnded(0, at);
                    break;
            }
        };
        uint64_t last = SDL_GetTicks64();
        while (window.pollEvents(onTouch)) {
            uint64_t now = SDL_GetTicks64();
            // A stalled window must not make the clocks leap.
            double dt = std::min(0.1, (now - last) / 1000.0);
            // Taking the full time here drops what the cap cut off: after a 500 ms stall the world
            // advances 100 ms and the other 400 are never replayed.
            last = now;
            runner.world().frame(dt);
            window.show(renderer->canvas());
            // Aims at 16 ms a pass: 5 ms of work sleeps 11, while 20 ms gives -4, which must be
            // clamped to 0 before the unsigned cast turns it into a huge delay.
            SDL_Delay(static_cast<uint32_t>(
                std::max<int64_t>(0, 16 - static_cast<int64_t>(SDL_GetTicks64() - now))));
        }
        host::Director::getInstance()->setRenderer(nullptr);
        return 0;
    } catch (const std::exception& e) {
        host::Director::getInstance()->setRenderer(nullptr);
        errors << "harbor: " << e.what() << '\n';
        return 1;
    }
#else
    errors << "harbor: --window needs a build with SDL2 (scripts/deps installs it)\n";
    return 2;
#endif
}

}  // namespace runner
