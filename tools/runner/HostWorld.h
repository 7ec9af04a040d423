#pragma once
#include <string>

#include "host/Clock.h"
#include "host/Transport.h"
#include "host/scene/Geometry.h"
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
    void finishBeforeExit() { services_.finishBeforeExit(); }

    // Advances the clock by dt and runs one host frame.
    void frame(double dt);
    // Runs frames of 1/60 s until `seconds` have passed (the last frame takes what is left).
    void advance(double seconds);
    // Delivers one server message through the system's message entry.
    void deliver(const std::string& text, int actionId);

    // The player's finger, on the running scene. The named forms act on the centre of the
    // front-most visible, running node of that name and throw std::runtime_error when there is none.
    void tapAt(const host::Vec2& point);
    void tap(const std::string& name);
    // Down at `from`, moves by `by` in steps of at most 10 points, then up.
    void dragFrom(const host::Vec2& from, const host::Vec2& by);
    void drag(const std::string& name, const host::Vec2& by);
    // Types `text` into the edit box or text field of that name: editing begins, the keys replace
    // its text one character at a time with their change events, editing ends.
    void type(const std::string& name, const std::string& text);

  private:
    host::ManualClock clock_;
    host::Clock* previousClock_;
    HostServices services_;
    host::RecordingTransport transport_;
};

}  // namespace runner
