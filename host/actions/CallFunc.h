#pragma once
#include <functional>

#include "host/actions/FiniteTimeAction.h"

namespace host {

// Calls a function once, at its step.
class CallFunc : public FiniteTimeAction {
  public:
    static std::shared_ptr<CallFunc> create(std::function<void()> function) {
        return std::shared_ptr<CallFunc>(new CallFunc(std::move(function)));
    }
    void update(double) override;

  private:
    explicit CallFunc(std::function<void()> function) : FiniteTimeAction(0), function_(std::move(function)) {}
    std::function<void()> function_;
};

}  // namespace host
