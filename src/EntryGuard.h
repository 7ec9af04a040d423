#pragma once
#include <functional>
#include <string_view>

namespace harbor {

// Runs one step of a host entry so that an error raised inside it is caught here, written to the
// log with its call stack, and the entry returns normally to the host.
void runEntryGuarded(std::string_view entry, const std::function<void()>& step);

}  // namespace harbor
