#pragma once
#include <cmath>
#include <cstdint>

namespace harbor {

// The local clocks tick on whole seconds of accumulated frame time. Whether a frame crossed one is
// read from the accumulated time before and after the frame, never from `after - delta`: the
// subtraction rounds differently from the sum, and over a long run of frames that misses or
// doubles a tick. A frame crosses at most once, however long it was.

inline bool crossesMultipleOf(double before, double after, double period) {
    return std::floor(before / period) != std::floor(after / period);
}

inline bool crossesWholeSecond(double before, double after) {
    // The clocks count up from 0, where truncation is the floor and costs two instructions; the
    // clock of every ground runs this each frame.
    constexpr double kExact = 4503599627370496.0;  // 2^52: every double below is exact as an integer
    if (before >= 0 && after >= 0 && before < kExact && after < kExact)
        return static_cast<int64_t>(before) != static_cast<int64_t>(after);
    return std::floor(before) != std::floor(after);
}

}  // namespace harbor
