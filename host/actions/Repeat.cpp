/*
 * Builds a sequence holding the same action several times over; a negative count becomes 0.
 */
#include "host/actions/Repeat.h"

#include <algorithm>

namespace host {

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> action, int times) {
    if (!action) return nullptr;
    return makeAction<Repeat>(std::move(action), times);
}

// For 0.5 s and 3 times the total is 1.5 s. The pointer is copied, not moved, because both
// arguments use it.
Repeat::Repeat(std::shared_ptr<FiniteTimeAction> action, int times)
    : Sequence(std::vector<std::shared_ptr<FiniteTimeAction>>(std::max(0, times), action),
               action->getDuration() * std::max(0, times)) {}

}  // namespace host
