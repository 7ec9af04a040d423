#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runner/HostWorld.h"
#include "runner/Scenario.h"
#include "runner/Transcript.h"

namespace host {
class SoftwareRenderer;
}

namespace runner {

// Runs a parsed scenario against the system inside a HostWorld, writing the transcript.
class ScenarioRunner {
  public:
    ScenarioRunner(const HostSettings& settings, std::ostream& transcript);
    ~ScenarioRunner();

    // Runs every step in order. Returns 0, or 1 after a step failed (the failure is written to
    // `errors` as "harbor: FILE:LINE: what").
    int run(const std::vector<Step>& steps, const std::string& fileName, std::ostream& errors);

    HostWorld& world() { return world_; }

    // After each step, "step LINE KIND NS" to `out`, NS the system's monotonic clock in
    // nanoseconds: a parent process times the phases of a whole run with it, exit included.
    void setStepTimes(std::ostream* out) { stepTimes_ = out; }

    // The drawing backend of this run, made on first use; nullptr when the build has none.
    host::SoftwareRenderer* renderer();
    // Draws the running scene into `path` (a PNG). Returns "" or why it could not.
    std::string screenshot(const std::string& path);

  private:
    void runStep(const Step& step);
    void runEntry(const std::string& name);
    Transcript transcript_;
    host::LogSink* previousSink_;
    HostWorld world_;
    std::shared_ptr<host::SoftwareRenderer> renderer_;
    std::ostream* stepTimes_ = nullptr;  // shared: the type is known only with SDL2
};

// Reads and checks FILE. Returns 0, or 2 after writing why it cannot be run to `errors`.
int readScenarioFile(const std::string& file, std::vector<Step>& steps, std::ostream& errors);

// Reads FILE and runs it; the whole host executable's job. Returns the exit code (2 for a
// scenario that cannot be read, 1 for a failed step, 0 otherwise).
int runScenarioFile(const std::string& file, const HostSettings& settings, std::ostream& transcript,
                    std::ostream& errors);

}  // namespace runner
