#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Turns the node by `degrees` (clockwise) from its rotation when the action starts.
class RotateBy : public FiniteTimeAction {
  public:
    static std::shared_ptr<RotateBy> create(double duration, double degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    RotateBy(double duration, double degrees) : FiniteTimeAction(duration), delta_(degrees) {}

  private:
    double delta_;
    double start_ = 0;
};

}  // namespace host
