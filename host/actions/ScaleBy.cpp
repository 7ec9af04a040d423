/*
 * Lets ScaleTo read the start scale first, then replaces its end with start times factor: 2 by 1.5
 * ends at 3.
 */
#include "host/actions/ScaleBy.h"

namespace host {

std::shared_ptr<ScaleBy> ScaleBy::create(double duration, double factorX, double factorY) {
    return makeAction<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

}  // namespace host
