#pragma once
#include <memory>
#include <utility>

namespace host {

class Node;

// Something a node does over frames. An action runs on one node at a time: Node::runAction hands
// it to the ActionManager, which starts it at the first frame in which the node is running (so
// relative actions read the node's state at that moment) and steps it every frame until it is done
// or stopped.
class Action : public std::enable_shared_from_this<Action> {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The node it runs on; nullptr before it starts and after it stops.
    Node* getTarget() const { return target_; }

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds of frame time.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;

  protected:
    Action() = default;
    Node* target_ = nullptr;

  private:
    int tag_ = INVALID_TAG;
};

// Makes an action and its reference count in one block: the frame's walk over running actions
// then touches one piece of memory per action instead of two. The kind's constructor must be
// protected (the block holds a kind derived from it).
template <typename T, typename... Args>
std::shared_ptr<T> makeAction(Args&&... args) {
    struct Made final : T {
        explicit Made(Args&&... a) : T(std::forward<Args>(a)...) {}
    };
    return std::make_shared<Made>(std::forward<Args>(args)...);
}

// Time comparisons inside actions tolerate the rounding of summed frame times.
inline constexpr double kActionTimeEpsilon = 1e-9;

}  // namespace host
