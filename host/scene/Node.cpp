/*
 * Keeps the tree of nodes, places them in space, sends them their events and ties timers, actions
 * and listeners to their life. Parents own children through shared pointers, and children point
 * back plainly. Adding to a running parent enters the new subtree at once; removal exits it,
 * cleans it up on request and hands it to the release pool. Events walk the tree with snapshots,
 * since a hook may change it at each step. Child order is by z and arrival, and is repaired lazily
 * when the list is next read.
 */
#include "host/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "host/Log.h"
#include "host/scene/ActionManager.h"
#include "host/scene/ReleasePool.h"
#include "host/scene/Scheduler.h"

namespace host {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Whole numbers print without a decimal point, so dumps stay readable.
nlohmann::ordered_json number(double v) {
    // 3.0 prints as 3 and 2.5 stays 2.5. The bound keeps the cast well inside int64_t, and the
    // finite test keeps infinity and NaN away from it.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
    return v;
}

nlohmann::ordered_json pair(double a, double b) {
    return nlohmann::ordered_json::array({number(a), number(b)});
}

std::vector<Node*>& walkSnapshots() {
    static std::vector<Node*> stack;
    return stack;
}
}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() {
    ++liveCount_;
}

// Copies only look, placement, name and tag. Parent, children, running state, timers, actions and
// listeners stay at their defaults; clone adds the children, and the fresh base lets the copy have
// its own shared owner.
Node::Node(const Node& o)
    : std::enable_shared_from_this<Node>(),
      visible_(o.visible_),
      opacity_(o.opacity_),
      cascadeOpacity_(o.cascadeOpacity_),
      gray_(o.gray_),
      position_(o.position_),
      scaleX_(o.scaleX_),
      scaleY_(o.scaleY_),
      rotation_(o.rotation_),
      name_(o.name_),
      tag_(o.tag_),
      localZ_(o.localZ_),
      anchor_(o.anchor_),
      size_(o.size_),
      color_(o.color_) {
    ++liveCount_;
}

Node::~Node() {
    --liveCount_;
    // A child may live on through another owner, and must not keep a pointer to a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
    // The managers hold this node's plain address, so their entries must go with it. No Cleanup
    // event is sent from here.
    endOwnedWork();
}

// --- The tree ---

void Node::addChild(std::shared_ptr<Node> child) {
    // Read before the move, because arguments are evaluated in no fixed order. A null child goes
    // on, to be reported in one place.
    int z = child ? child->localZ_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    int tag = child ? child->tag_ : INVALID_TAG;
    addChild(std::move(child), localZOrder, tag);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: \"" + child->name_ + "\" already has a parent");
        return;
    }
    if (child->running_) {
        log("Node::addChild: a running scene cannot become a child");
        return;
    }
    // A cycle would make the walks up the parents endless and keep its shared pointers alive for
    // good.
    if (child.get() == this || child->isAncestorOf(this)) {
        log("Node::addChild: a node cannot become a child of its own subtree");
        return;
    }
    child->localZ_ = localZOrder;
    child->tag_ = tag;
    Node* added = child.get();
    insertChild(std::move(child));
    added->parent_ = this;
    if (running_) {
        // Keep the child alive even if an enter hook removes it again.
        std::shared_ptr<Node> keep = added->shared_from_this();
        added->enterTree();
        if (added->running_) added->enterTransitionFinishedTree();
    }
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    child->name_ = name;
    int tag = child->tag_;
    addChild(std::move(child), localZOrder, tag);
}

void Node::insertChild(std::shared_ptr<Node> child) {
    child->arrival_ = nextArrival();
    // Comparing with the last child is enough, as a new arrival comes last among equal z: after 0,
    // 5 another 5 is in order, while a 3 sets the flag and waits for the next read.
    if (!children_.empty() && children_.back()->localZ_ > child->localZ_) childrenUnordered_ = true;
    children_.push_back(std::move(child));
}

void Node::orderChildren() const {
    childrenUnordered_ = false;
    // By z, then by arrival, which is unique: one order, however the list gets sorted.
    auto before = [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
        return a->localZ_ < b->localZ_ || (a->localZ_ == b->localZ_ && a->arrival_ < b->arrival_);
    };
    // The part in order stays; the rest is sorted and merged into it.
    auto tail = std::is_sorted_until(children_.begin(), children_.end(), before);
    // With z 0, 1, 5, 3, 2 the tail 3, 2 becomes 2, 3 and the merge gives 0, 1, 2, 3, 5.
    std::sort(tail, children_.end(), before);
    std::inplace_merge(children_.begin(), tail, children_.end(), before);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Works from the end, so that nothing has to shift, and asks for the list anew each round, since a
// child's hooks may add or remove others.
void Node::removeAllChildren(bool cleanup) {
    while (!orderedChildren().empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    std::shared_ptr<Node> child = children_[index];
    // Hooks run while the child is still in the tree, as a screen expects on its way out.
    if (child->running_) {
        child->exitTransitionStartedTree();
        child->exitTree();
    }
    if (cleanup) child->cleanupTree();
    // A hook may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Searched again because hooks may have changed the list and made the index stale. When the
    // child is gone from it, parent_ is left alone, as it may name a new parent.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    // Code up the stack, such as a walk's snapshot, may still hold a plain pointer to the child.
    ReleasePool::getInstance()->keep(std::move(child));
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : orderedChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : orderedChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // may win over a later direct child.
    for (const auto& c : orderedChildren()) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::enumerateDescendants(const std::function<void(Node&)>& visit) const {
    // Shared pointers, so that visit may remove children. Each child's own children are read after
    // its visit, so changes made there are seen.
    std::vector<std::shared_ptr<Node>> snapshot = orderedChildren();
    for (const auto& c : snapshot) {
        visit(*c);
        c->enumerateDescendants(visit);
    }
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    const int oldZ = localZ_;
    localZ_ = z;
    if (!parent_) return;
    if (parent_->childrenUnordered_) {
        arrival_ = nextArrival();  // put in place with the others when the list is read
        return;
    }
    auto& siblings = parent_->children_;
    // Siblings stand in (z, arrival) order, so a large parent finds this one by halving.
    auto it =
        std::lower_bound(siblings.begin(), siblings.end(), this, [oldZ](const auto& c, const Node* self) {
            // localZ_ is already the new value, but this node still stands where its old z put it,
            // so the search has to compare it by that.
            int cz = c.get() == self ? oldZ : c->localZ_;
            return cz < oldZ || (cz == oldZ && c->arrival_ < self->arrival_);
        });
    if (it == siblings.end() || it->get() != this)
        it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // The latest arrival of its new z; the siblings in between shift by one.
    arrival_ = nextArrival();
    auto byZ = [](int zz, const std::shared_ptr<Node>& c) { return zz < c->localZ_; };
    // Each upper_bound stops after the equal ones. With z 0, 1, 1, 2, raising the first to 1 moves
    // it past both 1s, to just before the 2; lowering the last to 0 moves it to just after the
    // first.
    if (z > oldZ)
        std::rotate(it, it + 1, std::upper_bound(it + 1, siblings.end(), z, byZ));
    else
        std::rotate(std::upper_bound(siblings.begin(), it, z, byZ), it, it + 1);
}

// --- Geometry and look ---

Rect Node::getBoundingBox() const {
    // The box is in the parent's space. All four corners are mapped, as rotation may make any of
    // them outermost: 100 x 50 turned by 90 degrees gives a box of 50 x 100.
    AffineTransform t = getNodeToParentTransform();
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
                            t.apply({size_.width, size_.height})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    double value = opacity_;
    // Stops at the first ancestor that does not cascade, whose own opacity is left out. 200 under
    // a cascading 128 is 100.39, shown as 100.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        value = value * p->opacity_ / 255.0;
    return static_cast<uint8_t>(std::lround(value));
}

AffineTransform Node::getNodeToParentTransform() const {
    return AffineTransform::make(position_, rotation_, scaleX_, scaleY_, getAnchorPointInPoints());
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    return getNodeToWorldTransform().apply(p);
}

Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    return getWorldToNodeTransform().apply(p);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    // Here (0, 0) means the anchor point, not the bottom-left corner; convertToNodeSpaceAR takes
    // the same offset off again.
    return convertToWorldSpace(p + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

// --- Events ---

void Node::notify(NodeEvent e) {
    // clang-format off
    switch (e) {
        case NodeEvent::Enter: onNodeEnter(); break;
        case NodeEvent::Exit: onNodeExit(); break;
        case NodeEvent::EnterTransitionFinished: onNodeEnterTransitionFinished(); break;
        case NodeEvent::ExitTransitionStarted: onNodeExitTransitionStarted(); break;
        case NodeEvent::Cleanup: onNodeCleanup(); break;
    }
    // clang-format on
    if (extras_ && extras_->eventHandler) {
        // The handler may replace itself.
        NodeEventHandler handler = extras_->eventHandler;
        handler(e);
    }
}

template <typename F>
void Node::forEachAttachedChild(F step) {
    if (children_.empty()) return;
    // The snapshots of a walk share one stack of plain pointers, so that walking a large tree
    // allocates and counts nothing per node: a child removed by a hook goes to the release pool,
    // which the walk holds. Nested walks push above the ones that wait; each takes its part off.
    ReleasePool::Hold hold;
    std::vector<Node*>& snapshots = walkSnapshots();
    struct Part {
        std::vector<Node*>& snapshots;
        size_t from;
        // Runs on every way out, a throw included, so a walk gives back its own part: if an outer
        // walk holds entries 0 to 2, a nested one starts at 3 and shrinks the stack back to 3.
        ~Part() { snapshots.resize(from); }
    } part{snapshots, snapshots.size()};
    for (const auto& c : orderedChildren()) snapshots.push_back(c.get());
    // Fixed before the steps, so children added by a hook are not walked; addChild enters them
    // itself.
    const size_t to = snapshots.size();
    for (size_t i = part.from; i < to; ++i) {
        Node* c = snapshots[i];  // by index: a nested walk may move the stack
        // Skips a child that an earlier step took out or moved to another parent.
        if (c->parent_ == this) step(*c);
    }
}

void Node::enterTree() {
    if (running_) return;
    // Set before the hook, so a child the hook adds is entered by addChild at once; the walk below
    // then finds it running and returns.
    running_ = true;
    if (mayHaveTimers_) Scheduler::getInstance()->resumeOwner(this);
    if (mayHaveActions_) ActionManager::getInstance()->resumeTarget(this);
    notify(NodeEvent::Enter);
    // A hook may take this subtree out again; then the rest stays out.
    forEachAttachedChild([this](Node& c) {
        if (running_) c.enterTree();
    });
}

void Node::enterTransitionFinishedTree() {
    if (!running_) return;
    notify(NodeEvent::EnterTransitionFinished);
    forEachAttachedChild([this](Node& c) {
        if (running_) c.enterTransitionFinishedTree();
    });
}

void Node::exitTransitionStartedTree() {
    if (!running_) return;
    notify(NodeEvent::ExitTransitionStarted);
    forEachAttachedChild([](Node& c) { c.exitTransitionStartedTree(); });
}

void Node::exitTree() {
    if (!running_) return;
    // The hook still sees a running node. Timers are paused after it, so one that the hook
    // schedules is paused too.
    notify(NodeEvent::Exit);
    if (mayHaveTimers_) Scheduler::getInstance()->pauseOwner(this);
    running_ = false;
    forEachAttachedChild([](Node& c) { c.exitTree(); });
}

void Node::cleanupTree() {
    endOwnedWork();
    notify(NodeEvent::Cleanup);
    forEachAttachedChild([](Node& c) { c.cleanupTree(); });
}

void Node::endOwnedWork() {
    if (mayHaveActions_) ActionManager::getInstance()->removeAllActionsFromTarget(this);
    if (mayHaveTimers_) Scheduler::getInstance()->unscheduleAllForOwner(this);
    mayHaveActions_ = mayHaveTimers_ = false;
    updateTimer_ = 0;
    if (!extras_) return;
    if (!extras_->customListeners.empty()) {
        auto& dispatcher = EventDispatcher::getInstance();
        for (ListenerId id : extras_->customListeners) dispatcher.removeEventListener(id);
        extras_->customListeners.clear();
    }
    // Taken out first: a release may add another one, which must not grow the list being walked,
    // and each runs only once.
    std::vector<std::function<void()>> releases;
    releases.swap(extras_->listenerReleases);
    for (auto& release : releases) release();
}

// --- Actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    // Means may have, not has: it stays set after the actions end, until endOwnedWork clears it,
    // and lets nodes that never ran one skip the manager.
    mayHaveActions_ = true;
    // Taken before the move empties the pointer. The caller gets no ownership, so the result lasts
    // only as long as something else holds the action.
    Action* raw = action.get();
    ActionManager::getInstance()->addAction(std::move(action), this);
    return raw;
}

void Node::stopAction(const Action* action) {
    if (mayHaveActions_ && action) ActionManager::getInstance()->removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    if (mayHaveActions_) ActionManager::getInstance()->removeActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return mayHaveActions_ ? ActionManager::getInstance()->getActionByTag(tag, this) : nullptr;
}

void Node::stopAllActions() {
    if (mayHaveActions_) ActionManager::getInstance()->removeAllActionsFromTarget(this);
}

size_t Node::getNumberOfRunningActions() const {
    return mayHaveActions_ ? ActionManager::getInstance()->actionCount(this) : 0;
}

// --- Timers ---

int Node::schedule(std::function<void(double)> callback, double interval) {
    mayHaveTimers_ = true;
    // Outside a running tree the timer starts paused, and enterTree resumes it.
    return Scheduler::getInstance()->schedule(std::move(callback), this, interval, !running_);
}

void Node::unschedule(int id) {
    if (mayHaveTimers_) Scheduler::getInstance()->unschedule(id);
    if (id == updateTimer_) updateTimer_ = 0;
}

bool Node::isScheduled(int id) const {
    return mayHaveTimers_ && Scheduler::getInstance()->isScheduled(id);
}

void Node::scheduleUpdate() {
    // The id may be stale, since the scheduler can end a timer without telling the node, so the
    // scheduler is asked as well; 0 stands for none.
    if (updateTimer_ && isScheduled(updateTimer_)) return;
    // The callback captures this, so it must not outlive the node: the destructor unschedules it
    // through endOwnedWork.
    updateTimer_ = schedule([this](double dt) { update(dt); }, 0);
}

void Node::unscheduleUpdate() {
    if (updateTimer_) unschedule(updateTimer_);
}

void Node::unscheduleAllCallbacks() {
    if (mayHaveTimers_) Scheduler::getInstance()->unscheduleAllForOwner(this);
    updateTimer_ = 0;
}

// --- Listeners ---

ListenerId Node::addCustomEventListener(const std::string& eventName, EventDispatcher::Callback callback,
                                        int priority) {
    ListenerId id =
        EventDispatcher::getInstance().addCustomEventListener(eventName, std::move(callback), priority);
    // Kept for endOwnedWork, which removes the listener; leaving the tree without cleanup does
    // not.
    extras().customListeners.push_back(id);
    return id;
}

void Node::addListenerRelease(std::function<void()> release) {
    if (release) extras().listenerReleases.push_back(std::move(release));
}

void Node::setNodeEventHandler(NodeEventHandler handler) {
    if (handler || extras_) extras().eventHandler = std::move(handler);
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

// --- Copies ---

std::shared_ptr<Node> Node::cloneNode(const CloneKey& key) const {
    return std::make_shared<Node>(*this, key);
}

std::shared_ptr<Node> Node::clone() const {
    std::shared_ptr<Node> copy = cloneNode(CloneKey());
    // A kind without a copy of its own would come back as its base.
    if (typeid(*copy) != typeid(*this)) {
        log(std::string("Node::clone: a ") + kind() + " cannot be copied");
        return nullptr;
    }
    copy->children_.reserve(children_.size());
    for (const auto& child : orderedChildren()) {
        std::shared_ptr<Node> c = child->clone();
        // One child that cannot be copied fails the whole copy, so no tree comes back with a gap.
        if (!c) return nullptr;
        // The original's order is already the drawing order; new arrivals keep it.
        c->parent_ = copy.get();
        c->arrival_ = nextArrival();
        copy->children_.push_back(std::move(c));
    }
    // Called with the copied children in place, and after each child had its own call.
    copy->clonedFrom(*this);
    return copy;
}

// --- Dump ---

nlohmann::ordered_json Node::dumpTree() const {
    nlohmann::ordered_json out;
    out["kind"] = kind();
    if (!name_.empty()) out["name"] = name_;
    if (tag_ != INVALID_TAG) out["tag"] = tag_;
    out["pos"] = pair(position_.x, position_.y);
    if (size_.width != 0 || size_.height != 0) out["size"] = pair(size_.width, size_.height);
    if (!(anchor_ == Vec2())) out["anchor"] = pair(anchor_.x, anchor_.y);
    if (scaleX_ != 1 || scaleY_ != 1) out["scale"] = pair(scaleX_, scaleY_);
    if (rotation_ != 0) out["rotation"] = number(rotation_);
    if (localZ_ != 0) out["z"] = localZ_;
    if (!visible_) out["visible"] = false;
    if (opacity_ != 255) out["opacity"] = opacity_;
    if (!(color_ == Color3B())) out["color"] = {color_.r, color_.g, color_.b};
    if (gray_) out["gray"] = true;
    // The keys keep the order they are set in, so a kind's own fields come before its children.
    dumpFields(out);
    if (!children_.empty()) {
        auto& list = out["children"] = nlohmann::ordered_json::array();
        for (const auto& c : orderedChildren()) list.push_back(c->dumpTree());
    }
    return out;
}

}  // namespace host
