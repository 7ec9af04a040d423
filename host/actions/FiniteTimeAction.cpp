/*
 * Turns frame times into normalised time for update; a negative frame time counts as 0.
 */
#include "host/actions/FiniteTimeAction.h"

#include <algorithm>

namespace host {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(double dt) {
    if (done_) return;
    elapsed_ += std::max(0.0, dt);
    double t = 1.0;
    if (duration_ > 0 && elapsed_ < duration_ - kActionTimeEpsilon) t = elapsed_ / duration_;
    // Set before update, so code called from there already sees the action as done.
    if (t >= 1.0) done_ = true;
    update(t);
}

}  // namespace host
