#pragma once
#include <cmath>

namespace harbor {

// The local clocks tick on whole seconds of accumulated frame time. Whether a frame crossed one is
// read from the accumulated time before and after the frame, never from `after - delta`: the
// subtraction rounds differently from the sum, and over a long run of frames that misses or
// doubles a tick. A frame crosses at most once, however long it was.

inline bool crossesMultipleOf(double before, double after, double period) {
    return std::floor(before / period) != std::floor(after / period);
}

inline bool crossesWholeSecond(double before, double after) {
    return std::floor(before) != std::floor(after);
}

}  // namespace harbor
