#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

class Action;
class Node;

// Runs the actions of all nodes, in the order they were started.
//
// An action added while its node is not running waits; it starts (reading the node's state) at
// the first frame in which the node runs, and from then on it steps only while the node runs. An
// action added during a frame first steps in the next one. A finished action is stopped and
// dropped after its last step. Removal takes effect at once, also inside a step.
class ActionManager {
  public:
    static ActionManager* getInstance();

    void addAction(std::shared_ptr<Action> action, Node* target);
    void removeAction(const Action* action, const Node* target);
    void removeActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t actionCount(const Node* target) const;
    size_t actionCount() const;
    // The node entered: its actions step again from the next frame on. Kept on the node, so an
    // entering node costs the same however many actions the scene runs.
    void resumeTarget(Node* target);

    void beginFrame() { ++frame_; }
    void update(double dt);

    // Drops every action (tests).
    void reset();

  private:
    struct Element {
        std::shared_ptr<Action> action;
        Node* target;
        uint64_t readyFrame;
        bool started = false;
        bool alive = true;
    };
    ActionManager() = default;
    void kill(Element& e);
    void compact();
    // Most nodes run no action: their enter, exit and cleanup must not walk every action.
    bool hasActions(const Node* target) const { return live_.count(target) != 0; }

    std::vector<Element> elements_;
    // Live actions by node; a node without any has no entry.
    std::unordered_map<const Node*, size_t> live_;
    uint64_t frame_ = 0;
    // No node waits after this frame: most frames need not read when each acted-on node entered.
    uint64_t resumedUntil_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace host
