/*
 * Keeps listeners by node and touches in progress by id. touchBegan() asks the listeners front to
 * back and stores those that claim the touch in active_; deliver() sends the later phases to that
 * stored list. Callbacks may remove listeners or end touches, so both loops run over copied lists
 * and check each listener again just before calling it.
 */
#include "host/touch/TouchDispatcher.h"

#include <algorithm>

#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/scene/ReleasePool.h"
#include "host/touch/NodeOrder.h"

namespace host {

TouchDispatcher* TouchDispatcher::getInstance() {
    // Never destroyed: nodes that outlive main still unbind on their way out.
    static TouchDispatcher* instance = new TouchDispatcher();
    return instance;
}

void TouchDispatcher::bind(std::shared_ptr<TouchListener> listener, Node* node) {
    // Leaving the old node first keeps a listener in one list at most. Binding it again to the
    // same node puts it behind that node's other listeners.
    removeListener(listener.get());
    listener->node_ = node;
    byNode_[node].push_back(std::move(listener));
}

void TouchDispatcher::addListener(std::shared_ptr<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    // The release hook holds a weak pointer, so the node does not keep a removed listener alive.
    std::weak_ptr<TouchListener> weak = listener;
    bind(std::move(listener), node);
    node->addListenerRelease([weak] {
        if (auto l = weak.lock()) TouchDispatcher::getInstance()->removeListener(l.get());
    });
}

void TouchDispatcher::addPersistentListener(std::shared_ptr<TouchListener> listener, Node* node) {
    if (listener && node) bind(std::move(listener), node);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    if (!listener || !listener->node_) return;
    auto it = byNode_.find(listener->node_);
    // Cleared at once so that isRegistered() turns false for a delivery loop that still holds this
    // listener in its copied list.
    listener->node_ = nullptr;
    if (it == byNode_.end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [listener](const auto& l) { return l.get() == listener; }),
        list.end());
    // With empty lists dropped, listenersFrontToBack() can skip the scene walk when nothing is
    // bound.
    if (list.empty()) byNode_.erase(it);
}

size_t TouchDispatcher::listenerCount() const {
    size_t n = 0;
    for (const auto& [node, list] : byNode_) n += list.size();
    return n;
}

std::vector<std::shared_ptr<TouchListener>> TouchDispatcher::listenersFrontToBack() const {
    std::vector<std::shared_ptr<TouchListener>> out;
    if (byNode_.empty()) return out;
    for (Node* node : visibleNodesFrontToBack(Director::getInstance()->getRunningScene())) {
        auto it = byNode_.find(node);
        if (it != byNode_.end() && node->isRunning())
            out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return out;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    // Declared first so that it outlasts the other locals: nodes removed by a callback live until
    // this call returns.
    ReleasePool::Guard entry;
    // A finger that lands again without having lifted: the old touch is over.
    if (active_.count(id)) deliver(id, active_.at(id).touch.getLocation(), Phase::Cancelled);
    // Stored before any callback runs, so isTouchActive(id) is already true inside onTouchBegan.
    // The claimed list stays empty until the loop is done.
    auto& active = active_.insert_or_assign(id, ActiveTouch{Touch(id, location), {}}).first->second;
    // A copy, because a callback that ends this touch erases the entry that active refers to.
    const Touch touch = active.touch;
    std::vector<std::shared_ptr<TouchListener>> claimed;
    for (const auto& listener : listenersFrontToBack()) {
        // A listener ahead may have removed this one or its node.
        if (!listener->isRegistered() || !listener->isEnabled() || !listener->onTouchBegan) continue;
        if (!listener->getNode()->isRunning()) continue;
        // The copied function stays alive while it runs, even if the callback replaces or clears
        // onTouchBegan.
        auto began = listener->onTouchBegan;
        if (!began(touch)) continue;
        // Added before the swallow test, so a swallowing listener is the last one in the list and
        // still gets the later phases.
        claimed.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    // A listener may have ended this touch id from inside its callback.
    auto it = active_.find(id);
    if (it != active_.end()) it->second.claimed = std::move(claimed);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    deliver(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    deliver(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    ReleasePool::Guard entry;
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // Shifts the previous location along: a touch at (10, 10) that moves to (10, 30) reports a
    // delta of (0, 20).
    it->second.touch.moveTo(location);
    const Touch touch = it->second.touch;
    std::vector<std::shared_ptr<TouchListener>> claimed = it->second.claimed;
    // An end or cancel erases the entry before the callbacks, so isTouchActive(id) is false inside
    // them. With claims [button, scroll view], an end reaches the button first, while a move takes
    // the reversed list and reaches the scroll view first.
    if (phase != Phase::Moved)
        active_.erase(it);
    else
        std::reverse(claimed.begin(), claimed.end());
    for (const auto& listener : claimed) {
        // isRegistered() must come first, since getNode() is null once a callback ahead has
        // removed this listener.
        if (!listener->isRegistered() || !listener->isEnabled() || !listener->getNode()->isRunning())
            continue;
        auto callback = phase == Phase::Moved   ? listener->onTouchMoved
                        : phase == Phase::Ended ? listener->onTouchEnded
                                                : listener->onTouchCancelled;
        if (callback) callback(touch);
    }
}

}  // namespace host
