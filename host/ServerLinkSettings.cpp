/*
 * Parses the server address and the login from text, and assigns to settings only after every
 * check has passed, so an error leaves settings unchanged.
 */
#include "host/ServerLinkSettings.h"

#include <charconv>
#include <cstdlib>

namespace host {

namespace {
// The number must fill the whole text and fit T: as a port, "70000" overflows and "7000x" leaves a
// rest, so both fail.
template <typename T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

std::string parseServerAddress(const std::string& text, ServerLinkSettings& settings) {
    std::string host;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return "\"" + text + "\" is not [ADDRESS]:PORT";
        // For "[::1]:7000" close is 4, so the host is "::1" and the port text starts at 6.
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        size_t colon = text.rfind(':');
        // A second colon is refused, so an IPv6 address needs its brackets.
        if (colon == std::string::npos || text.find(':') != colon) return "\"" + text + "\" is not HOST:PORT";
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty()) return "\"" + text + "\" names no host";
    uint16_t number = 0;
    if (!parseWhole(port, number) || number == 0) return "\"" + port + "\" is not a port from 1 to 65535";
    settings.host = host;
    settings.port = number;
    return {};
}

std::string readLoginFromEnvironment(ServerLinkSettings& settings) {
    const char* user = std::getenv("HARBOR_USER_ID");
    const char* token = std::getenv("HARBOR_TOKEN");
    if (!user || !*user) return "HARBOR_USER_ID is not set";
    int32_t id = 0;
    if (!parseWhole(user, id)) return "HARBOR_USER_ID must be a whole number that fits 32 bits";
    // An empty variable counts as unset.
    if (!token || !*token) return "HARBOR_TOKEN is not set";
    settings.userId = id;
    settings.token = token;
    return {};
}

}  // namespace host
