#pragma once
#include <string>
#include <string_view>

namespace harbor {

// The message entry: the host calls it once per server message. Logs the message, decodes it once
// and dispatches it to the observers of its action (see ObserverRegistry). A text that is not a
// JSON object is logged and reaches no observer.
void __TCPRequestReceived(const std::string& jsonText, int actionId);

// A bridge test for the host: logs a heading and the three values, answers a confirmation.
std::string __hostLogString(const std::string& text, double number, bool flag);

// Load-time set-up of this module.
void loadTCPManager();

// The message as it goes to the log: written again from its decoded form, compact, with every
// "Sid" value masked, control characters escaped, and cut after about 2 KiB (the count of the
// bytes left out follows). A text that is not JSON is written up to where it stops being JSON.
std::string maskedForLog(std::string_view jsonText);

}  // namespace harbor
