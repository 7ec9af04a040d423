#include "TCPManager.h"

#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "host/Log.h"

namespace harbor {

void __TCPRequestReceived(const std::string& jsonText, int actionId) {
    host::log("__TCPRequestReceived Success, actionId = " + std::to_string(actionId));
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
