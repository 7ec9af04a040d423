#pragma once
#include <functional>
#include <memory>

#include "host/touch/Touch.h"

namespace host {

class Node;

// A one-touch listener bound to a node's place in the scene graph (TouchDispatcher::addListener).
//
// Every touch that reaches the listener arrives at onTouchBegan, without a hit test: the listener
// tests the point itself and answers true to claim the touch. Only a claimed touch brings its
// moves and its end (or its cancel). A claimed touch with swallowing on reaches nothing behind
// the listener; without it, listeners behind may claim the same touch.
class TouchListener {
  public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // Off by default.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is passed over, claimed touches included.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return node_ != nullptr; }
    // The node it is bound to, or nullptr once removed.
    Node* getNode() const { return node_; }

  private:
    friend class TouchDispatcher;
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

}  // namespace host
