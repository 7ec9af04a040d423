#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "host/Clock.h"
#include "host/ServerLinkSettings.h"
#include "host/TcpTransport.h"
#include "runner/HostServices.h"

namespace runner {

// The client against a real game server: the system clock, the TCP link, and the host's part of
// start-up (main, the table steps, the main scene once the login has been answered), then frames
// at 60 per second.
class LiveClient {
  public:
    LiveClient(const HostSettings& settings, const host::ServerLinkSettings& link);
    ~LiveClient();
    LiveClient(const LiveClient&) = delete;
    LiveClient& operator=(const LiveClient&) = delete;

    // Why the link cannot work (the server's name did not resolve); empty when it can.
    const std::string& setupError() const { return transport_.resolveError(); }

    // Runs until `stop` answers true between frames. Returns the exit code: 0, or 1 when an
    // assertion stopped the client (written to `errors`).
    int run(const std::function<bool()>& stop, std::ostream& errors);

  private:
    void onMessage(const std::string& text, int actionId);

    host::SystemClock clock_;
    host::Clock* previousClock_;
    HostServices services_;
    host::TcpTransport transport_;
    bool mainScenePushed_ = false;
};

}  // namespace runner
