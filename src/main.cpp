#include "main.h"

#include "host/Log.h"

namespace harbor {

void main() { host::log("harbor: start"); }

void LoadSheetScript() {}

void PushMainScene() {}

}  // namespace harbor
