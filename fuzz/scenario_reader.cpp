// Arbitrary text as a scenario file of the host executable. The reader either gives the steps or
// throws ScenarioError naming the line; anything else escaping it is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runner/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)runner::parseScenario({reinterpret_cast<const char*>(data), size});
    } catch (const runner::ScenarioError&) {
        // The reader's own refusal of a bad file.
    }
    return 0;
}
