/*
 * Pure functions that return exactly 1 from t = 1 on, so eased actions land on their end state.
 */
#include "host/actions/Easing.h"

#include <cmath>

namespace host::easing {

double easeIn(double t, double rate) {
    return t >= 1.0 ? 1.0 : std::pow(t, rate);
}

double easeOut(double t, double rate) {
    return t >= 1.0 ? 1.0 : std::pow(t, 1.0 / rate);
}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double easeInOut(double t, double rate) {
    if (t >= 1.0) return 1.0;
    if (t < 0.5) return std::pow(2.0 * t, rate) / 2.0;
    return 1.0 - std::pow(2.0 * (1.0 - t), rate) / 2.0;
}

double exponentialOut(double t) {
    // Without the check, t = 1 would give 1 - 1/1024.
    return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}

double elasticOut(double t, double period) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * 2.0 * M_PI / period) + 1.0;
}

}  // namespace host::easing
