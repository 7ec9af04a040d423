#pragma once

namespace harbor {

// Host entries.
// Start-up: search folders, the engine settings, the message entry, the module load list, then
// the player state. Starts no scene, timer or request.
void main();
// One table step (loadSheetStep) under the entry error guard.
void LoadSheetScript();
// Creates the main scene and has the host show it, under the entry error guard.
void PushMainScene();

}  // namespace harbor
