/*
 * Installs one touch listener whose handlers record where a touch began and whether it has
 * strayed. The handlers hold `this`, so the destructor and a new install() remove the old listener
 * first.
 */
#include "app/UI/BaseComponent/TapMoveWatch.h"

#include <cmath>

#include "host/touch/TouchDispatcher.h"
#include "host/touch/TouchListener.h"

namespace harbor {

TapMoveWatch::~TapMoveWatch() {
    if (listener_) host::TouchDispatcher::getInstance()->removeListener(listener_.get());
}

void TapMoveWatch::install(host::Node* node, bool persistent) {
    auto* dispatcher = host::TouchDispatcher::getInstance();
    if (listener_) dispatcher->removeListener(listener_.get());
    listener_ = host::TouchListener::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](const host::Touch& touch) {
        start_ = touch.getLocation();
        moved_ = false;
        // Returning true claims the touch; without that no move events would follow.
        return true;
    };
    listener_->onTouchMoved = [this](const host::Touch& touch) {
        const host::Vec2& now = touch.getLocation();
        // Strictly more: a shift of 10 is still a tap, 11 a drag, even if the finger returns.
        if (std::abs(now.x - start_.x) > kTolerance || std::abs(now.y - start_.y) > kTolerance) moved_ = true;
    };
    if (persistent)
        dispatcher->addPersistentListener(listener_, node);
    else
        dispatcher->addListener(listener_, node);
}

}  // namespace harbor
