#pragma once

namespace harbor {

// Host entries.
void main();
void LoadSheetScript();
void PushMainScene();

}  // namespace harbor
