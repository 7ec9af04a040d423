#pragma once
#include "host/scene/Geometry.h"

namespace host {

// One finger on the screen, in design points. Listeners get it for every phase.
class Touch {
  public:
    Touch(int id, const Vec2& start) : id_(id), start_(start), previous_(start), location_(start) {}

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    // The last step: location minus previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(const Vec2& p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace host
