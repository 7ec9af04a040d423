#pragma once
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/scene/Geometry.h"
#include "host/touch/Touch.h"
#include "host/touch/TouchListener.h"

namespace host {

class Node;

// Delivers the touches of the screen to the one-touch listeners of the running scene.
//
// Touches enter here in design points (750 x 1334, origin lower-left), each phase a host entry:
// nodes removed by a listener live until the entry returns. At began, the listeners are asked
// front to back in drawing order: a node's later children before earlier ones, children before
// their node, negative-z children after it, and among listeners of one node the earlier-added
// first. Presented layers lie above the running scene's children, so they come first. Hidden
// nodes, nodes under a hidden ancestor and nodes outside the running scene are passed over.
// The end and a cancel go to the listeners that claimed the touch in the order they claimed it;
// moves go the other way, back to front, so that a listener watching a scrolled container (to
// tell a tap from a drag) sees the container after the scroll view behind it followed the
// finger. Only listeners whose node is still running hear them. Each touch id is followed on
// its own.
class TouchDispatcher {
  public:
    static TouchDispatcher* getInstance();

    // Binds `listener` to `node`; it ends with the node's cleanup. A listener is bound to one
    // node; adding it again moves it.
    void addListener(std::shared_ptr<TouchListener> listener, Node* node);
    // The same, but the binding outlives cleanup (a widget that is taken out and put back keeps
    // its touch); the node's own class removes it when the node is destroyed.
    void addPersistentListener(std::shared_ptr<TouchListener> listener, Node* node);
    void removeListener(TouchListener* listener);
    size_t listenerCount() const;

    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    // Delivered to onTouchCancelled, not as an end.
    void touchCancelled(int id, const Vec2& location);
    bool isTouchActive(int id) const { return active_.count(id) > 0; }

    // The listeners of the running scene in the order a touch would reach them.
    std::vector<std::shared_ptr<TouchListener>> listenersFrontToBack() const;

    // Forgets the touches in progress (tests); bindings stay with their nodes.
    void reset() { active_.clear(); }

  private:
    TouchDispatcher() = default;
    void bind(std::shared_ptr<TouchListener> listener, Node* node);
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, const Vec2& location, Phase phase);

    struct ActiveTouch {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> claimed;
    };
    std::unordered_map<const Node*, std::vector<std::shared_ptr<TouchListener>>> byNode_;
    std::map<int, ActiveTouch> active_;
};

}  // namespace host
