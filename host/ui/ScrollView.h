#pragma once
#include <functional>
#include <memory>

#include "host/ui/Layout.h"

namespace host {

// A clipping view onto a larger inner container.
//
// The view is the scroll view's own rectangle (its content size); the inner container is a
// Layout child anchored and placed by its lower-left corner, at least as large as the view.
// Content goes into getInnerContainer() (adding a node to the scroll view itself places it
// over the view, unscrolled). The container's position runs from (view - inner) to 0 per axis:
// y = view height - inner height shows the top, y = 0 the bottom; x = 0 shows the left.
//
// A claimed touch drags the container with the finger, one-to-one, along the view's direction,
// held inside those bounds; there is no bounce and no inertia (the switches are kept for the
// layout files). Every change of the container's position reports Scrolling.
class ScrollView : public Layout {
  public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { Scrolling };
    using EventCallback = std::function<void(ScrollView*, EventType)>;

    static std::shared_ptr<ScrollView> create();
    ScrollView();
    ScrollView(const ScrollView& other, const CloneKey&) : ScrollView(other) {
        inner_ = nullptr;  // the copy of the original's, found in clonedFrom
        touchReleased_ = false;
        eventCallback_ = nullptr;
    }

    const char* kind() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_.get(); }
    // Grown to the view's size where smaller; afterwards the view shows the top left.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    // The view's size; the inner container grows with it where needed and shows the top left.
    void setContentSize(const Size& size) override;

    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    // Placed as given, not held inside the bounds.
    void setInnerContainerPosition(const Vec2& position);

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 shows the top (left), 100 the bottom (right).
    void jumpToPercentVertical(double percent);
    void jumpToPercentHorizontal(double percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    // One callback; setting another replaces it.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Lets go of the touch in progress: it scrolls the view no more until it ends.
    void releaseTouch() { touchReleased_ = true; }

  protected:
    ScrollView(const ScrollView&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<ScrollView>(*this, key);
    }
    void clonedFrom(const Node& original) override;
    // Runs after every change of the container's position.
    virtual void onInnerContainerMoved();
    // The lowest and highest container positions per axis: view - inner, and 0.
    Vec2 minContainerPosition() const;
    Vec2 maxContainerPosition() const { return {0, 0}; }
    // `position` held inside the bounds (at the lowest where the inner side is the smaller).
    virtual Vec2 clampContainerPosition(const Vec2& position) const;
    // The container's position that shows the top left.
    Vec2 topLeftPosition() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    std::shared_ptr<Layout> inner_;
    Direction direction_ = Direction::Vertical;
    bool scrollBar_ = true;
    bool bounce_ = false;
    bool inertia_ = true;
    bool touchReleased_ = false;
    EventCallback eventCallback_;
};

}  // namespace host
