#pragma once
#include <functional>

namespace host {
class Button;
}

namespace harbor {

// Makes `button` play the click sound and run `action` when a touch on it ends.
void onButtonRelease(host::Button& button, std::function<void()> action);

}  // namespace harbor
