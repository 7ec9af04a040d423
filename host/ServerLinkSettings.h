#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// Where the server link connects, who it logs in as, and how patiently it reconnects.
struct ServerLinkSettings {
    std::string host;
    uint16_t port = 0;
    int32_t userId = 0;
    std::string token;             // never logged
    double firstRetryDelay = 0.5;  // seconds of host time before the first reconnection
    double maxRetryDelay = 30.0;   // the delay doubles after each failure up to this
    double connectTimeout = 10.0;  // a connection attempt still pending after this fails
    double loginTimeout = 15.0;    // a login without a reply after this closes the connection
    // One frame delivers at most this many messages or (about) this many bytes; the rest wait
    // for the next frames, so a burst never stalls a frame.
    size_t maxMessagesPerFrame = 256;
    size_t maxBytesPerFrame = 1024u * 1024u;
    // Output the socket has not taken beyond this drops further requests (a server not reading).
    size_t maxPendingOutput = 8u * 1024u * 1024u;
};

// Reads "HOST:PORT" (an IPv6 address in brackets: "[::1]:7000") into `settings`.
// Returns an error text, empty on success.
std::string parseServerAddress(const std::string& text, ServerLinkSettings& settings);

// Reads the login from HARBOR_USER_ID (a whole number) and HARBOR_TOKEN (not empty).
// Returns an error text, empty on success.
std::string readLoginFromEnvironment(ServerLinkSettings& settings);

}  // namespace host
