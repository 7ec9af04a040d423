#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Scales the node per axis from its scale when the action starts to the given one.
class ScaleTo : public FiniteTimeAction {
  public:
    static std::shared_ptr<ScaleTo> create(double duration, double scale) {
        return create(duration, scale, scale);
    }
    static std::shared_ptr<ScaleTo> create(double duration, double scaleX, double scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    ScaleTo(double duration, double x, double y) : FiniteTimeAction(duration), argX_(x), argY_(y) {}
    double argX_, argY_;
    double startX_ = 1, startY_ = 1;
    double endX_ = 1, endY_ = 1;
};

}  // namespace host
