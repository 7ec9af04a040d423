#include "TCPManager.h"

#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/PushEnvelope.h"
#include "app/ServerMessage.h"
#include "host/Log.h"

namespace harbor {

namespace {

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Position just past the JSON string that starts with the quote at `at` (the end when unclosed).
size_t stringEnd(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size() && isJsonSpace(text[i])) ++i;
    return i;
}

// Position just past the scalar (number, literal) that starts at `i`.
size_t scalarEnd(std::string_view text, size_t i) {
    while (i < text.size() && !isJsonSpace(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']')
        ++i;
    return i;
}

// The session key of a push, quoted as it stands in the text.
const std::string kSessionKey = "\"" + std::string(PushEnvelope::kSidKey) + "\"";
constexpr std::string_view kMask = "***";

}  // namespace

std::string maskedForLog(std::string_view text) {
    if (text.find(kSessionKey) == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        size_t end = stringEnd(text, i);
        std::string_view token = text.substr(i, end - i);
        out.append(token);
        i = end;
        if (token != kSessionKey) continue;
        size_t colon = skipSpace(text, i);
        if (colon >= text.size() || text[colon] != ':') continue;  // a value "Sid", not the key
        size_t value = skipSpace(text, colon + 1);
        out.append(text.substr(i, value - i));
        if (value >= text.size() || text[value] == '{' || text[value] == '[') {
            i = value;  // nothing to mask
        } else if (text[value] == '"') {
            out.append("\"").append(kMask).append("\"");
            i = stringEnd(text, value);
        } else {
            size_t valueEnd = scalarEnd(text, value);
            if (valueEnd > value) out.append(kMask);
            i = valueEnd;
        }
    }
    return out;
}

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
