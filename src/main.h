#pragma once
#include <functional>

namespace harbor {

// Host entries.
// Start-up: search folders, the engine settings, the message entry, the module load list, then
// the player state. Starts no scene, timer or request.
void main();
// One table step (loadSheetStep) under the entry error guard.
void LoadSheetScript();
// Creates the main scene and has the host show it, under the entry error guard.
void PushMainScene();

// What start-up calls in the parts of the client that are built on top of this one: the main
// scene points createMainScene at its createScene and the host's replaceScene. Empty: that part
// is not built yet.
struct StartupHooks {
    std::function<void()> createMainScene;
};
StartupHooks& startupHooks();

}  // namespace harbor
