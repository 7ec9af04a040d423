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
    return cancelled_ || _containerMaxOffset.x >= MOVE_TOO_FAR || _containerMaxOffset.y >= MOVE_TOO_FAR;
}

// Every touch that reaches the listener starts a new measure, also one that lands elsewhere.
bool ScrollViewButton::onMyTouchBegan(const host::Touch& touch) {
    auto container = _scrollViewContainer.lock();
    _containerOriPt = container ? container->getPosition() : host::Vec2();
    _containerMaxOffset = {0, 0};
    cancelled_ = false;
    const host::Size& size = getContentSize();
    if (!host::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch.getLocation())))
        return false;
    if (_parentCell) _parentCell->onScrollViewButtonTouchBegan(this);
    return true;
}

// Moves reach the button after the scroll view behind it has followed the finger, so the
// container stands where this move put it.
void ScrollViewButton::onMyTouchMoved(const host::Touch& touch) {
    if (auto container = _scrollViewContainer.lock()) {
        host::Vec2 now = container->getPosition();
        _containerMaxOffset = {std::max(_containerMaxOffset.x, std::abs(now.x - _containerOriPt.x)),
                               std::max(_containerMaxOffset.y, std::abs(now.y - _containerOriPt.y))};
    }
    if (_parentCell) _parentCell->onScrollViewButtonTouchMoved(this);
}

// The offsets stay until the next touch begins: the parent and the toolkit button's own end event
// both ask after the lift.
void ScrollViewButton::onMyTouchEnded(const host::Touch& touch) {
    if (_parentCell) _parentCell->onScrollViewButtonTouchEnded(this);
}

// The press is undone as at an end, and the touch never counts as a tap.
void ScrollViewButton::onMyTouchCancelled(const host::Touch& touch) {
    cancelled_ = true;
    if (_parentCell) _parentCell->onScrollViewButtonTouchEnded(this);
}

}  // namespace harbor
