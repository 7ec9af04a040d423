/*
 * Starts its actions together and feeds each one progress measured against its own duration. Those
 * that end early are stopped and marked finished, so later updates and stop() pass over them.
 */
#include "host/actions/Spawn.h"

#include <algorithm>

namespace host {

std::shared_ptr<Spawn> Spawn::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    double duration = 0;
    for (const auto& a : actions) duration = std::max(duration, a->getDuration());
    return makeAction<Spawn>(std::move(actions), duration);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Clears the marks of an earlier run, or those actions would be skipped this time.
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        // Stopping this spawn from a callback leaves its actions as they are.
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->getDuration();
        // With durations 1 and 4, t = 0.5 gives now = 2: the first ends, the second gets 2 / 4 =
        // 0.5. A zero duration ends at once and is not divided by.
        const bool ends = t >= 1.0 || d <= 0 || now >= d - kActionTimeEpsilon;
        a->update(ends ? 1.0 : now / d);
        // Without a target the spawn was stopped during the update, and stop() has already dealt
        // with this action.
        if (!ends || !target_) continue;
        finished_[i] = true;
        a->stop();
    }
}

}  // namespace host
