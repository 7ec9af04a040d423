#pragma once
#include "host/actions/Action.h"

namespace host {

// An action of a fixed duration, driven by update(t) with t the normalised time from 0 to 1
// (easing may pass values outside that range). A duration of 0 completes at its first step.
// step() calls update(1) exactly once, at the end, so the action lands exactly on its end state.
class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    virtual void update(double t) = 0;

  protected:
    explicit FiniteTimeAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    double duration_;

  private:
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace host
