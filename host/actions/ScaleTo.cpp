/*
 * Captures the node's scale at the start and moves it in a straight line to the end scale as
 * progress runs from 0 to 1.
 */
#include "host/actions/ScaleTo.h"

#include "host/scene/Node.h"

namespace host {

std::shared_ptr<ScaleTo> ScaleTo::create(double duration, double scaleX, double scaleY) {
    return makeAction<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(double t) {
    if (!target_) return;
    // Sets the exact end, since start + (end - start) can miss it by rounding.
    if (t == 1.0)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace host
