#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Waits; the pause inside a sequence.
class DelayTime : public FiniteTimeAction {
  public:
    static std::shared_ptr<DelayTime> create(double duration) {
        return std::shared_ptr<DelayTime>(new DelayTime(duration));
    }
    void update(double) override {}

  private:
    explicit DelayTime(double duration) : FiniteTimeAction(duration) {}
};

}  // namespace host
