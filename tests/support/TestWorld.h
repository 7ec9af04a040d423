#pragma once
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Request.h"
#include "host/scene/Node.h"
#include "runner/HostWorld.h"

namespace testing_world {

// A whole host for one test: manual clock, recording transport, a temporary writable folder and
// a captured log. Every test that touches host services builds one; it puts everything back.
class TestWorld {
public:
    explicit TestWorld(runner::HostSettings settings = {});

    host::ManualClock& clock() { return world_.clock(); }
    host::CapturingLog& log() { return log_; }
    const std::string& writableDir() const { return world_.writableDir(); }

    void deliver(const std::string& text, int actionId) { world_.deliver(text, actionId); }
    // Runs `count` frames of `dt` seconds.
    void frames(int count, double dt = 1.0 / 60.0);
    // Runs frames of 1/60 s until `seconds` have passed.
    void advance(double seconds);

    const std::vector<host::Request>& sent() { return world_.transport().sent(); }
    void clearSent() { world_.transport().clear(); }
    const std::vector<std::string>& toasts() const;

    // A fresh empty scene made the running one.
    std::shared_ptr<host::Node> runEmptyScene();

private:
    host::CapturingLog log_;
    runner::HostWorld world_;
};

// Field list of a request as "KEY=value" texts, for compact comparisons.
std::vector<std::string> fieldsOf(const host::Request& request);

}  // namespace testing_world
