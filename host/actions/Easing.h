#pragma once

namespace host::easing {

// Easing curves over normalised time t in [0, 1]. Each maps 0 to 0 and 1 exactly to 1.

// t^rate.
double easeIn(double t, double rate);
// t^(1/rate).
double easeOut(double t, double rate);
// (2t)^rate / 2 for t < 0.5, else 1 - (2(1 - t))^rate / 2.
double easeInOut(double t, double rate);
// 1 - 2^(-10t); exactly 1 at t = 1.
double exponentialOut(double t);
// 2^(-10t) sin((t - period/4) 2 pi / period) + 1; overshoots 1 on the way.
double elasticOut(double t, double period);

}  // namespace host::easing
