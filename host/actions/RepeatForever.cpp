#include "host/actions/RepeatForever.h"

namespace host {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return makeAction<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!target_) return;
    inner_->step(dt);
    // A round of zero length runs once a frame; a long frame runs at most a few rounds.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < 64; ++rounds) {
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0 || over <= kActionTimeEpsilon) break;
        inner_->step(over);
    }
}

}  // namespace host
