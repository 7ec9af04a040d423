/*
 * Scrolls by moving an inner Layout behind a clipping view. The container is kept at least as
 * large as the view, and its position is that of its lower-left corner, so scrolling right or up
 * means a more negative coordinate. Jumps, drags and size changes all end in
 * setInnerContainerPosition(), which raises the scrolling event.
 */
#include "host/ui/ScrollView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host/touch/Touch.h"

namespace host {

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    addChild(inner_);
}

void ScrollView::clonedFrom(const Node& original) {
    Layout::clonedFrom(original);
    const Node* theirs = static_cast<const ScrollView&>(original).inner_.get();
    const auto& originals = original.getChildren();
    // The clone's children are matched to the original's by index, so they must already be copied
    // in the same order. This points inner_ at the clone's own container rather than the
    // original's.
    for (size_t i = 0; i < originals.size(); ++i)
        if (originals[i].get() == theirs) inner_ = std::static_pointer_cast<Layout>(getChildren()[i]);
    if (!inner_) {
        // The original's container was taken out: a fresh one, as a new view has.
        inner_ = Layout::create();
        addChild(inner_);
    }
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Passing the current size back applies the view's minimum again: a container 150 wide grows
    // to 200 with a view of 200. It also returns the view to the top left, and a container grown
    // this way does not shrink with the view later.
    setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // A view of 100 x 200 given 50 x 500 gets a container of 100 x 500, whose top-left position is
    // (0, -300).
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    setInnerContainerPosition(topLeftPosition());
}

// Does not clamp: callers pass a position within range or clamp it first. An unchanged position
// raises no event, so dragging against an edge stays silent.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    onInnerContainerMoved();
}

void ScrollView::onInnerContainerMoved() {
    // Calls a copy, so the callback may replace or clear eventCallback_ while it runs.
    if (EventCallback callback = eventCallback_) callback(this, EventType::Scrolling);
}

// The position that shows the top right corner; neither coordinate is above 0, as the container is
// no smaller than the view.
Vec2 ScrollView::minContainerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::clampContainerPosition(const Vec2& p) const {
    Vec2 lo = minContainerPosition(), hi = maxContainerPosition();
    return {std::max(lo.x, std::min(hi.x, p.x)), std::max(lo.y, std::min(hi.y, p.y))};
}

Vec2 ScrollView::topLeftPosition() const {
    return {0, minContainerPosition().y};
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition({getInnerContainerPosition().x, minContainerPosition().y});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition({getInnerContainerPosition().x, 0});
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition({0, getInnerContainerPosition().y});
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition({minContainerPosition().x, getInnerContainerPosition().y});
}

// Percent counts from the top, hence the inversion: with a minimum of -300, 0 gives -300 (top), 25
// gives -225 and 100 gives 0 (bottom).
void ScrollView::jumpToPercentVertical(double percent) {
    double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    setInnerContainerPosition({getInnerContainerPosition().x, minContainerPosition().y * (1 - p)});
}

// No inversion here: 0 is the left edge at x = 0, and 100 the right edge at the minimum x.
void ScrollView::jumpToPercentHorizontal(double percent) {
    double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    setInnerContainerPosition({minContainerPosition().x * p, getInnerContainerPosition().y});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    Vec2 p{std::clamp(percent.x, 0.0, 100.0) / 100.0, std::clamp(percent.y, 0.0, 100.0) / 100.0};
    Vec2 lo = minContainerPosition();
    setInnerContainerPosition({lo.x * p.x, lo.y * (1 - p.y)});
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    // Reset only for a touch that Layout accepts, so that its moves can scroll.
    touchReleased_ = false;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Layout::onTouchMoved(touch);
    // Layout has handled the move by now; a released touch or a view without a direction just does
    // not scroll.
    if (touchReleased_ || direction_ == Direction::None) return;
    Vec2 delta = touch.getDelta();
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    setInnerContainerPosition(clampContainerPosition(getInnerContainerPosition() + delta));
}

void ScrollView::dumpFields(nlohmann::ordered_json& out) const {
    Layout::dumpFields(out);
    // Indexed by the enum's value, so the names must keep the order of Direction.
    static const char* const names[] = {"none", "vertical", "horizontal", "both"};
    out["direction"] = names[static_cast<int>(direction_)];
    if (!scrollBar_) out["scrollBar"] = false;
}

}  // namespace host
