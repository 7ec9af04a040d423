#include "TCPManager.h"

#include <charconv>
#include <string_view>

#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "host/Log.h"

namespace harbor {

void __TCPRequestReceived(const std::string& jsonText, int actionId) {
    // Every message passes here: the line is put together on the stack, not on the heap.
    static constexpr std::string_view kReceived = "__TCPRequestReceived Success, actionId = ";
    char line[kReceived.size() + 12];
    kReceived.copy(line, kReceived.size());
    const char* end = std::to_chars(line + kReceived.size(), line + sizeof line, actionId).ptr;
    host::log(std::string_view(line, static_cast<size_t>(end - line)));
    // The logged copy is a second pass over the text: made only for a log that keeps it.
    if (host::logListening()) host::log(maskedForLog(jsonText));
    // Nobody listening: the message is lost, and there is nothing to decode it for.
    if (ObserverRegistry::observerCount(actionId) == 0) return;
    std::shared_ptr<const ServerMessage> message = ServerMessage::decode(jsonText);
    if (!message) {
        host::log("__TCPRequestReceived: the message of action " + std::to_string(actionId) +
                  " is not a JSON object, dropped");
        return;
    }
    ObserverRegistry::dispatch(MessageEvent{actionId, jsonText, std::move(message)});
}

std::string __hostLogString(const std::string& text, double number, bool flag) {
    host::log("__hostLogString from the host:");
    host::log(text);
    host::log(numberText(number));
    host::log(boolToString(flag));
    return "__hostLogString received";
}

void loadTCPManager() {
    host::log("TCPManager Seccess!");
}

}  // namespace harbor
