#pragma once
#include <string>

namespace harbor {

// The message entry: the host calls it once per server message.
void __TCPRequestReceived(const std::string& jsonText, int actionId);

}  // namespace harbor
