/*
 * Captures the node's opacity at the start and blends from there to the end value as t advances.
 */
#include "host/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Node.h"

namespace host {

std::shared_ptr<FadeTo> FadeTo::create(double duration, uint8_t opacity) {
    return makeAction<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        target_->setOpacity(to_);
        return;
    }
    // Eased time can overshoot: from 0 to 255, t = 1.2 gives 306, which must be held at 255 to fit
    // the byte.
    double v = std::lround(from_ + (static_cast<double>(to_) - from_) * t);
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)));
}

}  // namespace host
