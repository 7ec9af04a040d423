#include "app/UI/BaseComponent/ScrollViewButton.h"

#include <algorithm>
#include <cmath>

#include "app/AssertionFailure.h"
#include "host/touch/TouchDispatcher.h"

namespace harbor {

std::shared_ptr<ScrollViewButton> ScrollViewButton::create() {
    return std::make_shared<ScrollViewButton>();
}

ScrollViewButton::~ScrollViewButton() {
    if (myListener_) host::TouchDispatcher::getInstance()->removeListener(myListener_.get());
}

void ScrollViewButton::setScrollViewContainer(host::Node* layer) {
    HARBOR_ASSERT(layer, "ScrollViewButton:setScrollViewContainer() - container is nil");
    _scrollViewContainer = layer->shared();
}

host::Node* ScrollViewButton::getScrollViewContainer() const {
    host::Node* container = _scrollViewContainer.lock().get();
    HARBOR_ASSERT(container, "ScrollViewButton:getScrollViewContainer() - container is nil");
    return container;
}

void ScrollViewButton::initMyTouch() {
    auto* dispatcher = host::TouchDispatcher::getInstance();
    if (myListener_) dispatcher->removeListener(myListener_.get());
    myListener_ = host::TouchListener::create();
    myListener_->setSwallowTouches(false);
    myListener_->onTouchBegan = [this](const host::Touch& t) { return onMyTouchBegan(t); };
    myListener_->onTouchMoved = [this](const host::Touch& t) { onMyTouchMoved(t); };
    myListener_->onTouchEnded = [this](const host::Touch& t) { onMyTouchEnded(t); };
    myListener_->onTouchCancelled = [this](const host::Touch& t) { onMyTouchCancelled(t); };
    dispatcher->addListener(myListener_, this);
}

bool ScrollViewButton::isMoveTooFar() const {
    host::Vec2 offset = tracking_ ? offsetsWithNow() : _containerMaxOffset;
    return cancelled_ || offset.x >= MOVE_TOO_FAR || offset.y >= MOVE_TOO_FAR;
}

host::Vec2 ScrollViewButton::offsetsWithNow() const {
    auto container = _scrollViewContainer.lock();
    if (!container) return _containerMaxOffset;
    host::Vec2 now = container->getPosition();
    return {std::max(_containerMaxOffset.x, std::abs(now.x - _containerOriPt.x)),
            std::max(_containerMaxOffset.y, std::abs(now.y - _containerOriPt.y))};
}

// Every touch that reaches the listener starts a new measure, also one that lands elsewhere.
bool ScrollViewButton::onMyTouchBegan(const host::Touch& touch) {
    auto container = _scrollViewContainer.lock();
    _containerOriPt = container ? container->getPosition() : host::Vec2();
    _containerMaxOffset = {0, 0};
    tracking_ = false;
    cancelled_ = false;
    const host::Size& size = getContentSize();
    if (!host::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch.getLocation())))
        return false;
    tracking_ = true;
    if (_parentCell) _parentCell->onScrollViewButtonTouchBegan(this);
    return true;
}

void ScrollViewButton::onMyTouchMoved(const host::Touch& touch) {
    _containerMaxOffset = offsetsWithNow();
    if (_parentCell) _parentCell->onScrollViewButtonTouchMoved(this);
}

// The map scrolls after the button has heard a move, so the last move's scroll is taken in here,
// before the finger's lift is reported; what the container does afterwards does not count.
void ScrollViewButton::onMyTouchEnded(const host::Touch& touch) {
    _containerMaxOffset = offsetsWithNow();
    tracking_ = false;
    if (_parentCell) _parentCell->onScrollViewButtonTouchEnded(this);
}

// The press is undone as at an end, and the touch never counts as a tap.
void ScrollViewButton::onMyTouchCancelled(const host::Touch& touch) {
    _containerMaxOffset = offsetsWithNow();
    tracking_ = false;
    cancelled_ = true;
    if (_parentCell) _parentCell->onScrollViewButtonTouchEnded(this);
}

}  // namespace harbor
