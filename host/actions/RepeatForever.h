#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Runs an action again and again until stopped; never done. Time left over at the end of a round
// goes into the next one, so a turn every 3 s stays on the beat.
class RepeatForever : public Action {
  public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }

  protected:
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
};

}  // namespace host
