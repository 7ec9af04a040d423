#include "host/actions/Sequence.h"

#include <algorithm>

namespace host {

namespace {
double sumOfDurations(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->getDuration();
    return sum;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    double duration = sumOfDurations(actions);
    return std::shared_ptr<Sequence>(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions, double duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {
    double at = 0;
    for (const auto& a : actions_) {
        starts_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    while (target_ && current_ < actions_.size()) {
        // Hold the child: a callback inside it may stop this sequence.
        std::shared_ptr<FiniteTimeAction> a = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            a->startWithTarget(target_);
        }
        const double d = a->getDuration();
        const double end = starts_[current_] + d;
        if (t < 1.0 && now < end - kActionTimeEpsilon) {
            a->update(d > 0 ? (now - starts_[current_]) / d : 1.0);
            return;
        }
        a->update(1.0);
        if (!target_) return;
        a->stop();
        currentStarted_ = false;
        ++current_;
    }
}

}  // namespace host
