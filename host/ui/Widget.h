#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/scene/Node.h"

namespace host {

class Touch;
class TouchListener;

// Where a widget's picture comes from: a picture file, or a frame of a loaded atlas.
enum class TextureResType { Local, Plist };

// The base of the UI toolkit's widgets.
//
// Touch: a touch-enabled widget has a one-touch listener at its place in the scene graph. It
// claims a touch that begins inside its rectangle (0, 0, width, height) and inside every clipping
// ancestor, while it is enabled and shown; swallowing (on by default) then keeps the touch from
// everything behind it. The touch callback hears Began, Moved, then Ended when the touch ends on
// the widget or Canceled when it ends elsewhere or is cancelled; the click callback follows Ended.
// Each widget has one touch callback and one click callback: setting one replaces the last.
//
// Size: a widget that shows a picture or a text adapts its content size to it while it ignores
// custom sizes (the default); setContentSize keeps the size as the custom size, which applies
// once ignoreContentAdaptWithSize(false) is set (nine-slice pictures set it themselves).
class Widget : public Node {
  public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;
    Widget(const Widget& other, const CloneKey&) : Widget(other) {}

    const char* kind() const override { return "Widget"; }

    // --- Touch ---
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touch and shows its disabled look.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The look only: bright or dimmed.
    void setBright(bool on) { bright_ = on; }
    bool isBright() const { return bright_; }
    // Pressed: a claimed touch lies on the widget.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    void addTouchEventListener(TouchCallback callback);
    void addClickEventListener(ClickCallback callback);

    // Whether `worldPoint` lies in the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor shows `worldPoint`.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // A clipping widget shows its children only inside its own rectangle.
    virtual bool isClippingChildren() const { return false; }

    const Vec2& getTouchBeganPosition() const { return touches_ ? touches_->began : kNoPoint; }
    const Vec2& getTouchMovePosition() const { return touches_ ? touches_->moved : kNoPoint; }
    const Vec2& getTouchEndPosition() const { return touches_ ? touches_->ended : kNoPoint; }

    // --- Size ---
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getCustomSize() const { return customSize_; }
    // The size of what the widget shows (picture or text); the custom size for a plain widget.
    virtual Size getVirtualRendererSize() const { return customSize_; }

  protected:
    // The settings, not the touch in progress or the callbacks; a touch-enabled widget's copy
    // binds a listener of its own.
    Widget(const Widget& other);
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Widget>(*this, key);
    }

    // A picture the widget shows, with its size from the resources (0 x 0 when they lack it).
    struct Picture {
        std::string name;
        TextureResType type = TextureResType::Local;
        Size size;
        bool missing = false;
        bool empty() const { return name.empty(); }
    };
    // Looks the picture up; one the resources lack is logged once. "" is no picture.
    Picture loadPicture(const std::string& name, TextureResType type) const;
    static void dumpPicture(nlohmann::ordered_json& out, const char* key, const Picture& picture);

    // Nine-slice stretching for the widgets that show a picture: while it is on the picture is
    // stretched to the custom size (the widget stops adapting its size to the picture).
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return touches_ ? touches_->capInsets : kNoInsets; }

    // The widget's own touch handling; the base implements the press and click described above.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    virtual void onPressStateChanged() {}
    void fireTouchEvent(TouchEventType type);
    // Whether the widget may take a touch at `worldPoint` now.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // Re-reads what the widget shows after it changed.
    void updateContentSizeWithRendererSize();

    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    void listen();

    std::shared_ptr<TouchListener> listener_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = true;
    bool ignoreSizeBeforeScale9_ = true;
    bool scale9_ = false;
    Size customSize_;
    // The touch in progress, the callbacks and the nine-slice insets: most widgets of a layout
    // (texts, pictures) have none of them, so they are made on first use.
    struct TouchState {
        Vec2 began, moved, ended;
        TouchCallback touchCallback;
        ClickCallback clickCallback;
        Rect capInsets;
    };
    TouchState& touches();
    std::unique_ptr<TouchState> touches_;
    inline static const Vec2 kNoPoint{};
    inline static const Rect kNoInsets{};
};

}  // namespace host
