#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/EventDispatcher.h"
#include "host/scene/AffineTransform.h"
#include "host/scene/Geometry.h"

namespace host {

class Action;

// The five events of a node's life in the running scene.
enum class NodeEvent { Enter, Exit, EnterTransitionFinished, ExitTransitionStarted, Cleanup };

// An element of the scene graph.
//
// Ownership: nodes live in std::shared_ptr; a parent owns its children, the parent link is a plain
// pointer. A removed node is handed to the ReleasePool, so it outlives the host entry in which it
// was removed (a screen may remove itself inside its own handler).
//
// Children are kept in drawing order: by local z-order, and among equal z in the order they
// arrived; changing a child's z-order makes it the latest arrival of its new z. Children with a
// negative z are drawn before their parent, the others after it.
//
// Events: adding a node to a running parent runs, before addChild returns, Enter on the whole
// subtree (pre-order: a node, then its children in order), then EnterTransitionFinished in the same
// order. Removal from a running parent runs ExitTransitionStarted, then Exit, likewise. Removal
// with cleanup (the default) then runs Cleanup on the subtree, which ends every action, timer and
// listener of each node. Each event calls the virtual hook, then the handler when one is set.
//
// Actions and timers of a node run only while it is running; started earlier, they begin when it
// enters. Exit without cleanup pauses them until the node enters again.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int INVALID_TAG = -1;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    // The kind shown in tree dumps ("Node", "Sprite", ...).
    virtual const char* kind() const { return "Node"; }

    // --- The tree ---
    // A null child, a child that already has a parent, a running scene or an ancestor of this node
    // is refused with a log line.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    Node* getParent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return orderedChildren(); }
    size_t getChildrenCount() const { return children_.size(); }
    // The first direct child with that tag or name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The first descendant with that name, depth-first pre-order in child order, the node itself
    // excluded; nullptr when there is none.
    Node* findDescendantByName(const std::string& name) const;
    // Visits every descendant in that same order, the node itself excluded. The walk takes each
    // child list as it stands when it reaches it; the tree may change during the walk.
    void enumerateDescendants(const std::function<void(Node&)>& visit) const;
    std::shared_ptr<Node> shared() { return shared_from_this(); }

    // --- Identity ---
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- Geometry ---
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(double x, double y) { position_ = {x, y}; }
    double getPositionX() const { return position_.x; }
    double getPositionY() const { return position_.y; }
    void setPositionX(double x) { position_.x = x; }
    void setPositionY(double y) { position_.y = y; }
    // Normalised: (0, 0) lower-left, (0.5, 0.5) centre.
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    // A negative scale mirrors. getScale() is the x scale.
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    void setScale(double sx, double sy) { scaleX_ = sx, scaleY_ = sy; }
    double getScale() const { return scaleX_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    void setScaleX(double s) { scaleX_ = s; }
    void setScaleY(double s) { scaleY_ = s; }
    // Degrees, clockwise on screen.
    double getRotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    // The node's rectangle (0, 0, width, height) in its parent's space.
    Rect getBoundingBox() const;

    // --- Look ---
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible together with every ancestor.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    // A cascading node passes its displayed opacity on to its children: a child's displayed
    // opacity is its own times its parent's displayed one / 255 while the parent cascades.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return color_; }
    void setColor(const Color3B& c) { color_ = c; }
    // Drawn in grey; setting it again changes nothing.
    void setGray(bool on) { gray_ = on; }
    bool isGray() const { return gray_; }

    // --- Drawing order ---
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);

    // --- Coordinates ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // --- Life ---
    bool isRunning() const { return running_; }
    // Called after the hook of each event; nullptr for none.
    using NodeEventHandler = std::function<void(NodeEvent)>;
    void setNodeEventHandler(NodeEventHandler handler);

    // --- Actions ---
    // Returns the action, which stays valid while the caller holds it.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(const Action* action);
    // Stops every action of this node with that tag.
    void stopActionByTag(int tag);
    // The earliest-started running action with that tag, or nullptr.
    Action* getActionByTag(int tag) const;
    // Stops this node's actions, not its children's.
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // --- Timers (paused while the node is not running) ---
    // Every `interval` seconds (0: every frame) until unscheduled; returns the timer id, above 0.
    int schedule(std::function<void(double dt)> callback, double interval);
    void unschedule(int id);
    bool isScheduled(int id) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(double dt) {}
    void unscheduleAllCallbacks();

    // --- Listeners that end with the node ---
    // A custom-event listener removed at cleanup.
    ListenerId addCustomEventListener(const std::string& eventName, EventDispatcher::Callback callback,
                                      int priority = 1);
    // `release` runs once, at cleanup or when the node is destroyed: it ends a listener the node
    // owns elsewhere (touch listeners).
    void addListenerRelease(std::function<void()> release);

    // --- Copies ---
    // A new subtree as this one was built: every node of the same kind, with its name, tag,
    // geometry, look and the kind's own fields, and the children in the same order. The copy is
    // in no tree and not running; it has none of the actions, timers, listeners or handlers of
    // the original, while a widget that takes touches takes them in the copy too. nullptr when a
    // node of the subtree is of a kind that cannot be copied (logged).
    std::shared_ptr<Node> clone() const;

    // --- Tests and debugging ---
    // The subtree as JSON: kind, name, tag, position, size and the look that differs from the
    // defaults, the kind's own fields (text, frame, ...), then the children.
    nlohmann::ordered_json dumpTree() const;
    // Nodes alive in the process, in a tree or not: a long run checks that they stay bounded.
    static size_t liveCount() { return liveCount_; }

  protected:
    // What clone() hands the copying constructors, so that only it can call them.
    class CloneKey {
        friend class Node;
        CloneKey() = default;
    };
    // The node's own state without its place and life (parent, children, running, actions,
    // timers, listeners, handler). Each kind copies its own fields the same way (most by a
    // defaulted copy constructor) and has a public constructor (const Kind&, const CloneKey&)
    // for make_shared.
    Node(const Node& other);

  public:
    Node(const Node& other, const CloneKey&) : Node(other) {}

  protected:
    // A copy of this node alone; each kind that can be copied returns one of its own kind.
    virtual std::shared_ptr<Node> cloneNode(const CloneKey& key) const;
    // Called on the copy once its children are copied, in the same order as the original's.
    virtual void clonedFrom(const Node& original) {}

    // Event hooks; the base ones do nothing.
    virtual void onNodeEnter() {}
    virtual void onNodeExit() {}
    virtual void onNodeEnterTransitionFinished() {}
    virtual void onNodeExitTransitionStarted() {}
    virtual void onNodeCleanup() {}
    // Adds the kind's own fields to a dump.
    virtual void dumpFields(nlohmann::ordered_json& out) const {}

  private:
    friend class Director;
    friend class ActionManager;  // asks for the fields the actions use ahead of the step
    void insertChild(std::shared_ptr<Node> child);
    void detachChild(size_t index, bool cleanup);
    void enterTree();
    void enterTransitionFinishedTree();
    void exitTransitionStartedTree();
    void exitTree();
    void cleanupTree();
    void endOwnedWork();
    void notify(NodeEvent e);
    template <typename F>
    void forEachAttachedChild(F step);
    bool isAncestorOf(const Node* other) const;
    const std::vector<std::shared_ptr<Node>>& orderedChildren() const {
        if (childrenUnordered_) orderChildren();
        return children_;
    }
    void orderChildren() const;

    inline static size_t liveCount_ = 0;
    // What a frame's actions read and write, side by side at the front: in a large scene each
    // acted-on node then costs the frame one piece of memory, which the action walk asks for early.
    bool running_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool gray_ = false;
    bool mayHaveActions_ = false;
    bool mayHaveTimers_ = false;
    // Children added out of drawing order, or re-ordered among them, wait to be put in place
    // until the list is read: a layer that adds and places many children one after another
    // (the city's grounds) sorts once rather than moving the list for each.
    mutable bool childrenUnordered_ = false;
    Vec2 position_;
    double scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    // The first frame in which the node's actions step again after it entered.
    uint64_t actionsReadyFrame_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    std::string name_;
    int tag_ = INVALID_TAG;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    Vec2 anchor_;
    Size size_;
    Color3B color_;
    int updateTimer_ = 0;
    // What few nodes have, kept apart so that the many others stay small.
    struct Extras {
        NodeEventHandler eventHandler;
        std::vector<ListenerId> customListeners;
        std::vector<std::function<void()>> listenerReleases;
    };
    Extras& extras();
    std::unique_ptr<Extras> extras_;
};

}  // namespace host
