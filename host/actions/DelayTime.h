#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Waits; the pause inside a sequence.
class DelayTime : public FiniteTimeAction {
  public:
    static std::shared_ptr<DelayTime> create(double duration) {
        return makeAction<DelayTime>(duration);
    }
    void update(double) override {}

  protected:
    explicit DelayTime(double duration) : FiniteTimeAction(duration) {}
};

}  // namespace host
