/*
 * Computes each position from the captured start, not from the last frame, so rounding does not
 * add up and other moves made meanwhile are overwritten.
 */
#include "host/actions/MoveBy.h"

#include "host/scene/Node.h"

namespace host {

std::shared_ptr<MoveBy> MoveBy::create(double duration, const Vec2& delta) {
    return makeAction<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(double t) {
    if (target_) target_->setPosition(t == 1.0 ? end_ : start_ + delta_ * t);
}

}  // namespace host
