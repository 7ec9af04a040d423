#pragma once
#include <ostream>

#include "runner/ScenarioRunner.h"

namespace runner {

// Keeps the run's client going in real time in a desktop window until the window is closed (or
// SIGINT/SIGTERM): frames of the time that passed, each drawn and shown, the mouse as a finger.
// Returns 0, or an exit code after writing why no window could be opened to `errors`.
int runInWindow(ScenarioRunner& runner, std::ostream& errors);

}  // namespace runner
