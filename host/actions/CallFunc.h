/*
 * A zero-length action whose first step finishes it and calls the stored function; without a
 * target or with an empty function, update does nothing.
 */
#pragma once
#include <functional>

#include "host/actions/FiniteTimeAction.h"

namespace host {

// Calls a function once, at its step.
class CallFunc : public FiniteTimeAction {
  public:
    static std::shared_ptr<CallFunc> create(std::function<void()> function) {
        return makeAction<CallFunc>(std::move(function));
    }
    void update(double) override;

  protected:
    explicit CallFunc(std::function<void()> function) : FiniteTimeAction(0), function_(std::move(function)) {}

  private:
    std::function<void()> function_;
};

}  // namespace host
