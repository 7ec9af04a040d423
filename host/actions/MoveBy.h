#pragma once
#include "host/actions/FiniteTimeAction.h"
#include "host/scene/Geometry.h"

namespace host {

// Moves the node by `delta` from where it stands when the action starts; ends exactly at
// start + delta.
class MoveBy : public FiniteTimeAction {
  public:
    static std::shared_ptr<MoveBy> create(double duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    MoveBy(double duration, const Vec2& delta) : FiniteTimeAction(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;
};

}  // namespace host
