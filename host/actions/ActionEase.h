#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Runs an action through an easing curve (host/actions/Easing.h): the inner action sees eased
// time. Made through the named factories below.
class ActionEase : public FiniteTimeAction {
  public:
    using Curve = double (*)(double t, double parameter);
    // Null when `action` is null.
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action, Curve curve,
                                              double parameter);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  protected:
    ActionEase(std::shared_ptr<FiniteTimeAction> action, Curve curve, double parameter)
        : FiniteTimeAction(action->getDuration()),
          inner_(std::move(action)),
          curve_(curve),
          parameter_(parameter) {}

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
    Curve curve_;
    double parameter_;
};

// Slow start: t^rate.
struct EaseIn {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action, double rate);
};
// Slow end: t^(1/rate).
struct EaseOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action, double rate);
};
// Slow start and end.
struct EaseInOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action, double rate);
};
// Fast start, settling: 1 - 2^(-10t), exactly 1 at the end.
struct EaseExponentialOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action);
};
// Springs past the end and settles; `period` is the spring's period in normalised time.
struct EaseElasticOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> action, double period = 0.3);
};

}  // namespace host
