#pragma once
#include "host/actions/MoveBy.h"

namespace host {

// Moves the node from where it stands when the action starts to `position`, landing exactly there.
class MoveTo : public MoveBy {
  public:
    static std::shared_ptr<MoveTo> create(double duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  protected:
    MoveTo(double duration, const Vec2& position) : MoveBy(duration, {}), to_(position) {}

  private:
    Vec2 to_;
};

}  // namespace host
