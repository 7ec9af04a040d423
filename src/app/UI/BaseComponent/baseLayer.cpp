/*
 * Forwards node events to a screen's virtual hooks and optional callbacks, and plays the shared
 * enter animation on whichever `_ACT_` nodes the screen has set. The binders in the header reach
 * the layout root through requireLayout(), so they need the layout loaded first.
 */
#include "app/UI/BaseComponent/baseLayer.h"

#include "app/AssertionFailure.h"
#include "host/actions/ActionEase.h"
#include "host/actions/MoveBy.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"

namespace harbor {

namespace {

// How far the side nodes start off their places, in design points, and how long they take back.
constexpr double kVerticalDistance = 200;
constexpr double kHorizontalDistance = 500;
constexpr double kMoveDuration = 0.5;

// Shifts `node` by -`delta` at once and eases it back by `delta`.
void slideIn(host::Node& node, const host::Vec2& delta) {
    // The position at the call counts as the resting place: a top node at y 900 with delta {0,
    // -200} starts at 1100 and eases down to 900.
    node.setPosition(node.getPosition() - delta);
    node.runAction(host::EaseExponentialOut::create(host::MoveBy::create(kMoveDuration, delta)));
}

void popIn(host::Node& node) {
    // The scales are absolute, so the node ends at 1.0 whatever the layout gave it.
    node.setScale(0.95);
    node.runAction(host::Sequence::create(host::ScaleTo::create(0.1, 1.05), host::ScaleTo::create(0.1, 1.0)));
}

}  // namespace

const host::Node& baseLayer::requireLayout(const char* operation) const {
    HARBOR_ASSERT(getResourceNode(), std::string("baseLayer:") + operation + "() - not load resource node");
    return *getResourceNode();
}

void baseLayer::doEnterAction() {
    if (_ACT_TopNode) slideIn(*_ACT_TopNode, {0, -kVerticalDistance});
    if (_ACT_BottomNode) slideIn(*_ACT_BottomNode, {0, kVerticalDistance});
    if (_ACT_LeftNode) slideIn(*_ACT_LeftNode, {kHorizontalDistance, 0});
    if (_ACT_RightNode) slideIn(*_ACT_RightNode, {-kHorizontalDistance, 0});
    if (_ACT_CenterNode) popIn(*_ACT_CenterNode);
}

namespace {
// The hook is virtual, so a subclass's override runs here, before the callback sees the view.
void dispatch(baseLayer* view, void (baseLayer::*hook)(), const baseLayer::Callback& callback) {
    (view->*hook)();
    // Calling an empty std::function would throw.
    if (callback) callback(view);
}
}  // namespace

void baseLayer::onEnter_() {
    dispatch(this, &baseLayer::onEnter, onEnterCallback_);
}

void baseLayer::onExit_() {
    dispatch(this, &baseLayer::onExit, onExitCallback_);
}

void baseLayer::onEnterTransitionFinish_() {
    dispatch(this, &baseLayer::onEnterTransitionFinish, onEnterTransitionFinishCallback_);
}

void baseLayer::onExitTransitionStart_() {
    dispatch(this, &baseLayer::onExitTransitionStart, onExitTransitionStartCallback_);
}

void baseLayer::onCleanup_() {
    dispatch(this, &baseLayer::onCleanup, onCleanupCallback_);
}

}  // namespace harbor
