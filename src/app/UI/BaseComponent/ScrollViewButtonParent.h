#pragma once

namespace harbor {

class ScrollViewButton;

// What a ScrollViewButton tells the object it lies over (its _parentCell) of the touches it
// claims. Decide on a tap with the button's isMoveTooFar() returning false.
class ScrollViewButtonParent {
  public:
    virtual ~ScrollViewButtonParent() = default;
    // A touch began inside the button.
    virtual void onScrollViewButtonTouchBegan(ScrollViewButton* button) {}
    // Each move of that touch.
    virtual void onScrollViewButtonTouchMoved(ScrollViewButton* button) {}
    // Its end.
    virtual void onScrollViewButtonTouchEnded(ScrollViewButton* button) {}
};

}  // namespace harbor
