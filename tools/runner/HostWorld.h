#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/Clock.h"
#include "host/Transport.h"
#include "host/scene/Geometry.h"

namespace runner {

// How the host is set up for a run.
struct HostSettings {
    std::string resDir = HARBOR_RES_DIR;  // packaged resources
    std::string tablesDir;                // packaged tables; empty: resDir + "config/"
    std::string writableDir;              // empty: a fresh temporary folder, removed at the end
    std::string layoutsDir;               // empty: "layout/" under resDir
    bool localSheet = false;
    std::optional<uint64_t> seed;
};

// The host around the system for one run: a manual clock, a recording transport whose messages
// go to the system's message entry, the file utilities, the store, the random source and the
// service object, all set up fresh and put back when the world ends.
class HostWorld {
public:
    explicit HostWorld(const HostSettings& settings);
    ~HostWorld();
    HostWorld(const HostWorld&) = delete;
    HostWorld& operator=(const HostWorld&) = delete;

    host::ManualClock& clock() { return clock_; }
    host::RecordingTransport& transport() { return transport_; }
    const std::string& writableDir() const { return writableDir_; }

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
    // Ends the running scene and empties the scheduler, the actions and the resource caches.
    static void resetSceneGraph();

    host::ManualClock clock_;
    host::RecordingTransport transport_;
    host::Clock* previousClock_;
    std::string writableDir_;
    bool ownsWritable_ = false;
};

}  // namespace runner
