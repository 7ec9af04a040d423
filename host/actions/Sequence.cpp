/*
 * Gives each action a start time at construction, then turns the sequence's own progress into
 * progress of the current action. An update finishes the actions whose time has passed, starting
 * each just before its first update. The current action, its start and its started flag move
 * together, and stop() uses them to stop only what is running.
 */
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
    // Null entries are dropped here, so the code after this can use each action unchecked.
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    double duration = sumOfDurations(actions);
    return makeAction<Sequence>(std::move(actions), duration);
}

Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions, double duration)
    : FiniteTimeAction(duration) {
    parts_.reserve(actions.size());
    double at = 0;
    // Durations 1, 2 and 0.5 give the starts 0, 1 and 3.
    for (auto& a : actions) {
        // Read before the move below, which leaves `a` empty.
        const double d = a->getDuration();
        parts_.push_back({std::move(a), at});
        at += d;
    }
    setCurrent(0);
}

void Sequence::setCurrent(size_t index) {
    current_ = index;
    // Past the last part the action is null, which ends the loop in update().
    currentAction_ = index < parts_.size() ? parts_[index].action.get() : nullptr;
    currentStart_ = index < parts_.size() ? parts_[index].start : 0;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    setCurrent(0);
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentAction_ && currentStarted_) currentAction_->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    while (target_ && currentAction_) {
        // A callback inside the child may stop this sequence, which leaves its parts as they are:
        // the child lives as long as the sequence, and whoever steps the sequence holds it.
        FiniteTimeAction* a = currentAction_;
        const double start = currentStart_;
        if (!currentStarted_) {
            currentStarted_ = true;
            a->startWithTarget(target_);
        }
        const double d = a->getDuration();
        const double end = start + d;
        // At t = 1 the remaining actions are finished whatever rounding says about their ends.
        if (t < 1.0 && now < end - kActionTimeEpsilon) {
            // For a part starting at 1 that lasts 2, now = 2 gives (2 - 1) / 2 = 0.5.
            a->update(d > 0 ? (now - start) / d : 1.0);
            return;
        }
        a->update(1.0);
        // If the last update stopped this sequence, stop() has already stopped the child.
        if (!target_) return;
        a->stop();
        currentStarted_ = false;
        setCurrent(current_ + 1);
    }
}

}  // namespace host
