#pragma once
#include <memory>

#include "app/UI/BaseComponent/ScrollViewButtonParent.h"
#include "host/touch/TouchListener.h"
#include "host/ui/Button.h"

namespace harbor {

// An invisible tap area over an object of a scrolling map. It never swallows a touch, so a drag
// that starts on the object still scrolls the map, and it watches the map's container to tell a
// tap (the container stayed within 30 points of where it stood on both axes) from a drag.
//
// The creator: create(), add it to the object, setScrollViewContainer(), initMyTouch(), then
// textures, size, position, opacity 0, touch on and swallowing off, and _parentCell.
class ScrollViewButton : public host::Button {
  public:
    // The distance along an axis that makes a touch a drag.
    static constexpr double MOVE_TOO_FAR = 30;

    static std::shared_ptr<ScrollViewButton> create();
    ~ScrollViewButton() override;

    void setScrollViewContainer(host::Node* layer);
    host::Node* getScrollViewContainer() const;
    // Installs the button's own touch listener; the container must be set before a touch comes.
    void initMyTouch();
    // Whether the container stood 30 points or more from its start along either axis at a move of
    // the current or last touch. A cancelled touch counts as moved too far.
    bool isMoveTooFar() const;

    // The watched node: the map's inner container, or the screen that moves.
    std::weak_ptr<host::Node> _scrollViewContainer;
    // Told of the touches the button claims; nullptr for none.
    ScrollViewButtonParent* _parentCell = nullptr;
    // The container's position when the touch began.
    host::Vec2 _containerOriPt;
    // Per axis, the largest distance of the container from _containerOriPt seen during the touch.
    host::Vec2 _containerMaxOffset;

  private:
    bool onMyTouchBegan(const host::Touch& touch);
    void onMyTouchMoved(const host::Touch& touch);
    void onMyTouchEnded(const host::Touch& touch);
    void onMyTouchCancelled(const host::Touch& touch);

    std::shared_ptr<host::TouchListener> myListener_;
    bool cancelled_ = false;
};

}  // namespace harbor
