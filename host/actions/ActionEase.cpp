/*
 * Drives a wrapped action with curved time. The wrapper keeps the clock: the inherited step calls
 * update here, which passes the eased value straight to the inner update. The inner action's own
 * step is not used, so its elapsed time stays at 0 and it does not report itself done.
 */
#include "host/actions/ActionEase.h"

#include "host/actions/Easing.h"

namespace host {

std::shared_ptr<ActionEase> ActionEase::create(std::shared_ptr<FiniteTimeAction> action, Curve curve,
                                               double parameter) {
    // Checked first because the constructor reads the action's duration.
    if (!action || !curve) return nullptr;
    return makeAction<ActionEase>(std::move(action), curve, parameter);
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // The inner action needs its own start to capture the values it moves from.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(double t) {
    // The curve may go past 1 on the way, so inner updates must cope with that; the curves used
    // below return exactly 1 at the end.
    inner_->update(curve_(t, parameter_));
}

std::shared_ptr<ActionEase> EaseIn::create(std::shared_ptr<FiniteTimeAction> action, double rate) {
    return ActionEase::create(std::move(action), easing::easeIn, rate);
}

std::shared_ptr<ActionEase> EaseOut::create(std::shared_ptr<FiniteTimeAction> action, double rate) {
    return ActionEase::create(std::move(action), easing::easeOut, rate);
}

std::shared_ptr<ActionEase> EaseInOut::create(std::shared_ptr<FiniteTimeAction> action, double rate) {
    return ActionEase::create(std::move(action), easing::easeInOut, rate);
}

std::shared_ptr<ActionEase> EaseExponentialOut::create(std::shared_ptr<FiniteTimeAction> action) {
    // The lambda adapts a one-argument curve to the Curve signature and ignores the 0.
    return ActionEase::create(
        std::move(action), [](double t, double) { return easing::exponentialOut(t); }, 0);
}

std::shared_ptr<ActionEase> EaseElasticOut::create(std::shared_ptr<FiniteTimeAction> action, double period) {
    return ActionEase::create(std::move(action), easing::elasticOut, period);
}

}  // namespace host
