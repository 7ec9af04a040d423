/*
 * Elapsed time is read from the steady clock and calendar time from the system clock; clock()
 * returns the installed clock, or else one SystemClock built on first need.
 */
#include "host/Clock.h"

#include <chrono>
#include <cmath>

namespace host {

namespace {
int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
Clock* gClock = nullptr;
}  // namespace

SystemClock::SystemClock() : originNanos_(steadyNanos()) {}

double SystemClock::now() const { return static_cast<double>(steadyNanos() - originNanos_) / 1e9; }

int64_t SystemClock::wallSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t ManualClock::wallSeconds() const {
    // The 1e-9 absorbs rounding: ten advances of 0.1 add up to 0.9999999999999999, which still
    // counts as one whole second.
    return wall_ + static_cast<int64_t>(std::floor(now_ - wallBase_ + 1e-9));
}

Clock& clock() {
    static SystemClock system;
    return gClock ? *gClock : system;
}

Clock* setClock(Clock* c) {
    Clock* previous = gClock;
    gClock = c;
    return previous;
}

}  // namespace host
