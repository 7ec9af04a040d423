#pragma once
#include <string>

namespace runner {

// The login snapshot (1001) of a late-game player over the loaded tables: every ground of the
// first period built, thousands of items, hundreds of advisers with equipment, every tech of the
// period. The tables must be loaded.
std::string lateGameSnapshot();

}  // namespace runner
