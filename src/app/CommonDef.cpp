#include "app/CommonDef.h"

namespace harbor {

// The headless host's window is the design area; a real window reports the same size.
const WindowSize ScreenSize{static_cast<float>(K_SCREEN_WIDTH), static_cast<float>(K_SCREEN_HEIGHT)};

}  // namespace harbor
