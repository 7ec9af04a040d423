#include "host/scene/ActionManager.h"

#include <algorithm>

#include "host/actions/Action.h"
#include "host/scene/Node.h"

namespace host {

namespace {
constexpr size_t kLookAhead = 4;
}

ActionManager* ActionManager::getInstance() {
    static ActionManager* instance = new ActionManager();
    return instance;
}

void ActionManager::addAction(std::shared_ptr<Action> action, Node* target) {
    if (!action || !target) return;
    elements_.push_back({std::move(action), target, frame_ + 1});
    ++live_[target];
}

void ActionManager::kill(Element& e) {
    if (!e.alive) return;
    e.alive = false;
    dirty_ = true;
    if (auto it = live_.find(e.target); it != live_.end() && --it->second == 0) live_.erase(it);
    // Hold the action: stopping a composite must not free it under its own feet.
    std::shared_ptr<Action> action = e.action;
    if (e.started) action->stop();
}

void ActionManager::removeAction(const Action* action, const Node* target) {
    if (!hasActions(target)) return;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].alive && elements_[i].action.get() == action && elements_[i].target == target) {
            kill(elements_[i]);
            break;
        }
    compact();
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    if (!hasActions(target)) return;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].alive && elements_[i].target == target && elements_[i].action->getTag() == tag)
            kill(elements_[i]);
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (!hasActions(target)) return;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].alive && elements_[i].target == target) kill(elements_[i]);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!hasActions(target)) return nullptr;
    for (const auto& e : elements_)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::actionCount(const Node* target) const {
    auto it = live_.find(target);
    return it == live_.end() ? 0 : it->second;
}

size_t ActionManager::actionCount() const {
    return std::count_if(elements_.begin(), elements_.end(), [](const Element& e) { return e.alive; });
}

void ActionManager::resumeTarget(Node* target) {
    // Actions added later wait at least as long already.
    target->actionsReadyFrame_ = frame_ + 1;
    resumedUntil_ = frame_ + 1;
}

void ActionManager::update(double dt) {
    struct Updating {
        ActionManager& m;
        explicit Updating(ActionManager& am) : m(am) { ++m.updating_; }
        ~Updating() {
            --m.updating_;
            m.compact();
        }
    } updating(*this);
    // Actions added by steps land past `count`; they wait for the next frame anyway.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        // Actions and nodes lie all over the heap: ask for the ones a few steps ahead early, so a
        // large scene waits on memory for several at once rather than one after another.
        if (i + kLookAhead < count) {
            const Element& ahead = elements_[i + kLookAhead];
            __builtin_prefetch(ahead.action.get());
            __builtin_prefetch(&ahead.target->running_);
        }
        Element* e = &elements_[i];
        if (!e->alive || e->readyFrame > frame_ || !e->target->isRunning()) continue;
        if (resumedUntil_ > frame_ && e->target->actionsReadyFrame_ > frame_) continue;
        // No reference of our own: nothing leaves elements_ while it is updating, so the element
        // keeps the action alive through its step.
        Action* action = e->action.get();
        if (!e->started) {
            e->started = true;
            action->startWithTarget(e->target);
        }
        action->step(dt);
        e = &elements_[i];  // steps may have added elements and moved the vector
        if (e->alive && e->action.get() == action && action->isDone()) kill(*e);
    }
}

void ActionManager::compact() {
    if (updating_ || !dirty_) return;
    elements_.erase(
        std::remove_if(elements_.begin(), elements_.end(), [](const Element& e) { return !e.alive; }),
        elements_.end());
    dirty_ = false;
}

void ActionManager::reset() {
    for (auto& e : elements_) kill(e);
    compact();
}

}  // namespace host
