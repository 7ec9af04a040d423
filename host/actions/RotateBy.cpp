/*
 * Takes the node's rotation when the action starts and sets start plus turn times progress, so 90
 * degrees from 30 shows 75 at t = 0.5.
 */
#include "host/actions/RotateBy.h"

#include "host/scene/Node.h"

namespace host {

std::shared_ptr<RotateBy> RotateBy::create(double duration, double degrees) {
    return makeAction<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    if (target_) target_->setRotation(start_ + delta_ * (t == 1.0 ? 1.0 : t));
}

}  // namespace host
