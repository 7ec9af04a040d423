/*
 * Lets MoveBy capture the start, then replaces its delta and end so the inherited update leads to
 * the fixed position.
 */
#include "host/actions/MoveTo.h"

#include "host/scene/Node.h"

namespace host {

std::shared_ptr<MoveTo> MoveTo::create(double duration, const Vec2& position) {
    return makeAction<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = to_ - start_;
    end_ = to_;
}

}  // namespace host
