/*
 * Writes the compile-time settings to the log as one line and changes no state.
 */
#include "config.h"

#include <string>

#include "host/Log.h"

namespace harbor::config {

void loadConfig() {
    host::log("config: diagnostic level " + std::to_string(kDiagnosticLevel) + ", frame-rate display " +
              (kShowFrameRate ? "on" : "off") + "; the host has neither to set");
}

}  // namespace harbor::config
