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

// The message as it goes to the log: every "Sid" value masked (its key read as the JSON reader
// decodes it, its value whatever it holds), control characters escaped (a line break between
// tokens becomes a space), and cut after about 2 KiB, followed by the count of bytes left out.
std::string maskedForLog(std::string_view jsonText);

}  // namespace harbor
