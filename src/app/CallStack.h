#pragma once
#include <string>
#include <vector>

namespace harbor {

// The frames of the calling thread's stack, innermost first, as readable lines ("#0 name").
// `skip` leaves out that many frames above the caller.
std::vector<std::string> currentCallStack(int skip = 0);

// Writes a heading and the frames, one line each.
void logCallStack(const std::vector<std::string>& frames);

}  // namespace harbor
