#pragma once
#include <memory>

#include "host/scene/Geometry.h"

namespace host {
class Node;
class TouchListener;
}  // namespace host

namespace harbor {

// Tells a tap from a drag on a cell of a scrolling list. It claims every touch on its node
// without a hit test and without swallowing, so the list beneath still scrolls; once the finger
// is more than 10 points from where it came down on either axis, the touch is a drag until the
// next one begins. The cell's button asks isMoved() when it is released.
class TapMoveWatch {
  public:
    static constexpr double kTolerance = 10;

    TapMoveWatch() = default;
    TapMoveWatch(const TapMoveWatch&) = delete;
    TapMoveWatch& operator=(const TapMoveWatch&) = delete;
    ~TapMoveWatch();

    // Watches the touches that reach `node`. A persistent watch stays with a cell that a table
    // view takes out and puts back as it scrolls. Installing again replaces the earlier watch.
    void install(host::Node* node, bool persistent = false);
    // Whether the current (or last) touch moved more than 10 points along either axis.
    bool isMoved() const { return moved_; }

  private:
    std::shared_ptr<host::TouchListener> listener_;
    host::Vec2 start_;
    bool moved_ = false;
};

}  // namespace harbor
