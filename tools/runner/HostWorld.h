#pragma once
#include <string>

#include "host/Clock.h"
#include "host/Transport.h"
#include "runner/HostServices.h"

namespace runner {

// The host around the system for one scripted run: a manual clock and a recording transport
// over the common host services. Everything is put back when the world ends.
class HostWorld {
  public:
    explicit HostWorld(const HostSettings& settings);
    ~HostWorld();
    HostWorld(const HostWorld&) = delete;
    HostWorld& operator=(const HostWorld&) = delete;

    host::ManualClock& clock() { return clock_; }
    host::RecordingTransport& transport() { return transport_; }
    const std::string& writableDir() const { return services_.writableDir(); }

    // Advances the clock by dt and runs one host frame.
    void frame(double dt);
    // Runs frames of 1/60 s until `seconds` have passed (the last frame takes what is left).
    void advance(double seconds);
    // Delivers one server message through the system's message entry.
    void deliver(const std::string& text, int actionId);

  private:
    host::ManualClock clock_;
    host::Clock* previousClock_;
    HostServices services_;
    host::RecordingTransport transport_;
};

}  // namespace runner
