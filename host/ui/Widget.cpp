/*
 * Implements the touch, size and picture handling that widgets share. A listener forwards touches
 * to the virtual onTouch methods, which record the position, test it with acceptsTouchAt(), update
 * the highlight and then run the callbacks. Content size comes either from what the widget shows
 * or from the stored custom size, as ignoreSize_ decides, and nine-slice mode switches that flag.
 * Callbacks, touch positions and cap insets share one lazily made state object.
 */
#include "host/ui/Widget.h"

#include <nlohmann/json.hpp>

#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/touch/TouchDispatcher.h"

namespace host {

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() {
    setAnchorPoint({0.5, 0.5});
}

Widget::Widget(const Widget& o)
    : Node(o),
      swallow_(o.swallow_),
      enabled_(o.enabled_),
      bright_(o.bright_),
      ignoreSize_(o.ignoreSize_),
      ignoreSizeBeforeScale9_(o.ignoreSizeBeforeScale9_),
      scale9_(o.scale9_),
      customSize_(o.customSize_) {
    if (o.touches_) setCapInsets(o.touches_->capInsets);
    // touchEnabled_ is still false here, so enabling goes through the full path and registers a
    // new listener. Copying the flag in the initialiser list would make setTouchEnabled() return
    // early and leave the copy deaf. swallow_ is already copied, so the new listener picks it up.
    setTouchEnabled(o.touchEnabled_);
}

Widget::TouchState& Widget::touches() {
    if (!touches_) touches_ = std::make_unique<TouchState>();
    return *touches_;
}

void Widget::setCapInsets(const Rect& insets) {
    touches().capInsets = insets;
}

void Widget::listen() {
    // Made on first use: most widgets of a layout (texts, pictures) never take a touch.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    // The handlers capture a raw this, which is why the destructor has to take the listener out of
    // the dispatcher.
    listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
}

Widget::~Widget() {
    TouchDispatcher::getInstance()->removeListener(listener_.get());
}

// --- Touch ---

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    auto* dispatcher = TouchDispatcher::getInstance();
    if (on) {
        listen();
        dispatcher->addPersistentListener(listener_, this);
    } else {
        dispatcher->removeListener(listener_.get());
    }
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

// Disabling also drops the pressed look. The hook runs even when the value is unchanged, unlike in
// setHighlighted().
void Widget::setEnabled(bool on) {
    enabled_ = on;
    if (!on) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    // The point is converted to the widget's own space, so the rectangle can always start at 0, 0.
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        // Ancestors that are not widgets are passed over; the walk still goes on to the root.
        auto* w = dynamic_cast<const Widget*>(p);
        if (w && w->isClippingChildren() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return enabled_ && touchEnabled_ && isRunning() && isVisibleInTree() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

void Widget::addTouchEventListener(TouchCallback callback) {
    // Clearing a callback on a widget without touch state does nothing, so the state is not
    // allocated just to hold an empty function.
    if (callback || touches_) touches().touchCallback = std::move(callback);
}

void Widget::addClickEventListener(ClickCallback callback) {
    if (callback || touches_) touches().clickCallback = std::move(callback);
}

bool Widget::onTouchBegan(const Touch& touch) {
    const Vec2& at = touches().began = touch.getLocation();
    if (!acceptsTouchAt(at)) return false;
    setHighlighted(true);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    const Vec2& at = touches().moved = touch.getLocation();
    // Sliding off the widget removes the highlight and sliding back restores it, while Moved is
    // reported either way.
    setHighlighted(acceptsTouchAt(at));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    const Vec2& at = touches().ended = touch.getLocation();
    bool onIt = acceptsTouchAt(at);
    // Released before any callback runs, so handlers already see the widget as not highlighted.
    setHighlighted(false);
    if (!onIt) {
        fireTouchEvent(TouchEventType::Canceled);
        return;
    }
    fireTouchEvent(TouchEventType::Ended);
    // The touch callback may have disabled or replaced the widget's handlers; the click follows it.
    if (ClickCallback click = touches().clickCallback) click(this);
}

void Widget::onTouchCancelled(const Touch& touch) {
    touches().ended = touch.getLocation();
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    // The callback may replace itself.
    if (!touches_) return;
    // Calls a copy, so a callback that replaces itself does not destroy the function that is still
    // running.
    if (TouchCallback callback = touches_->touchCallback) callback(this, type);
}

// --- Size ---

void Widget::setContentSize(const Size& size) {
    // Stored before the size is applied, because a plain widget's getVirtualRendererSize() returns
    // customSize_; the new size then takes effect in both modes.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
}

void Widget::updateContentSizeWithRendererSize() {
    // Calls the Node version directly, so the custom size survives for a later
    // ignoreContentAdaptWithSize(false).
    if (ignoreSize_) Node::setContentSize(getVirtualRendererSize());
}

Widget::Picture Widget::loadPicture(const std::string& name, TextureResType type) const {
    Picture picture{name, type, {}, false};
    // An empty name returns before any lookup: it is neither marked missing nor warned about.
    if (name.empty()) return picture;
    auto* manifest = ResourceManifest::getInstance();
    std::optional<Size> size;
    if (type == TextureResType::Plist) {
        if (const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            size = frame->originalSize;
        else
            manifest->warnOnce(std::string(kind()) + ": frame \"" + name + "\" is in no loaded atlas");
    } else {
        size = manifest->textureSize(name);
        if (!size)
            manifest->warnOnce(std::string(kind()) + ": picture \"" + name +
                               "\" is not in the resource manifest");
    }
    picture.size = size.value_or(Size());
    picture.missing = !size;
    return picture;
}

void Widget::dumpPicture(nlohmann::ordered_json& out, const char* key, const Picture& picture) {
    if (picture.empty()) return;
    out[key] = picture.name;
    if (picture.missing) out[std::string(key) + "Missing"] = true;
}

void Widget::setScale9Enabled(bool on) {
    // Without this return, a second enabling call would save the false that the first one set, and
    // switching off could no longer restore an original true.
    if (on == scale9_) return;
    scale9_ = on;
    if (on) {
        ignoreSizeBeforeScale9_ = ignoreSize_;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(ignoreSizeBeforeScale9_);
    }
}

void Widget::dumpFields(nlohmann::ordered_json& out) const {
    if (!enabled_) out["enabled"] = false;
    if (touchEnabled_) out["touch"] = true;
    if (touchEnabled_ && !swallow_) out["swallow"] = false;
    if (!bright_) out["bright"] = false;
    if (scale9_) out["scale9"] = true;
}

}  // namespace host
