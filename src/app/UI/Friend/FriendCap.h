#pragma once

namespace harbor {

// Whether one more friend fits under the friend cap of the settings table. Without that row the
// client checks no cap (logged under `where`) and leaves the refusal to the server.
bool roomForOneMoreFriend(const char* where);

}  // namespace harbor
