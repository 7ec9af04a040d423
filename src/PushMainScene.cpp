#include <stdexcept>

#include "EntryGuard.h"
#include "host/Log.h"
#include "main.h"

namespace harbor {

void PushMainScene() {
    runEntryGuarded("PushMainScene", [] {
        host::log("PushMainScene : begin");
        if (!startupHooks().createMainScene) throw std::runtime_error("the main scene is not built yet");
        startupHooks().createMainScene();
        host::log("PushMainScene : end");
    });
}

}  // namespace harbor
