/*
 * Gathers a popup's shared nodes from its layout and wires both ways of closing it, the button and
 * a tap outside the panel. bind() does the whole set-up, while the static helpers also serve
 * popups that wire their own panels. Each outside tap is judged by insideRect() when the touch
 * ends, against the panel's position and size at that moment.
 */
#include "app/UI/BaseComponent/PopupFrame.h"

#include <memory>
#include <utility>

#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/BgLayout.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"

namespace harbor {

host::Rect PopupFrame::insideRect(const host::Node& panel, double leftShare, double offsetY) {
    const host::Vec2& p = panel.getPosition();
    const host::Size& s = panel.getContentSize();
    // The panel hangs down from its position. One of 600 by 400 at (500, 700) with leftShare 0.5
    // gives x 200 to 800 and y 300 to 790, the top 90 being the title band; an offsetY of 50
    // shifts y to 250 to 740.
    return {p.x - s.width * leftShare, p.y - s.height - offsetY, s.width, s.height + kTitleBand};
}

void PopupFrame::addBackground(host::ImageView& image) {
    auto background = BgLayout::create();
    background->setContentSize(image.getContentSize());
    image.addChild(background);
}

void PopupFrame::closeOnOutsideTap(host::Node& touchNode, host::ImageView& panel, double leftShare,
                                   std::function<void()> close, std::function<double()> offsetY) {
    // The listener keeps this bare pointer, so the panel must live as long as touches can arrive.
    host::ImageView* bg = &panel;
    closeOnOutsideTap(
        touchNode, [bg]() -> host::ImageView& { return *bg; }, leftShare, std::move(close),
        std::move(offsetY));
}

void PopupFrame::closeOnOutsideTap(host::Node& touchNode, std::function<host::ImageView&()> panel,
                                   double leftShare, std::function<void()> close,
                                   std::function<double()> offsetY) {
    // The point is taken into the panel's parent space, where its position lives.
    auto listener = host::TouchListener::create();
    // Returning true for every touch is what makes its end arrive here, wherever it began.
    listener->onTouchBegan = [](const host::Touch&) { return true; };
    listener->onTouchEnded = [panel, leftShare, close, offsetY](const host::Touch& touch) {
        const host::ImageView& bg = panel();
        const host::Node* space = bg.getParent();
        // A panel without a parent is compared with the touch location as it is.
        host::Vec2 at = space ? space->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
        if (!insideRect(bg, leftShare, offsetY ? offsetY() : 0).containsPoint(at)) close();
    };
    host::TouchDispatcher::getInstance()->addListener(listener, &touchNode);
}

PopupFrame PopupFrame::bind(baseLayer& popup, double leftShare, std::function<void()> close,
                            bool closeClicks) {
    const host::Node* root = popup.getResourceNode();
    PopupFrame frame;
    // This node goes to the popup itself, not into the returned frame.
    popup._ACT_CenterNode = host::bindNodeByName(root, "_ACT_CenterNode");
    frame.touchNode = host::bindNodeByName(root, "_touchNode");
    frame.bgImg = host::bindNodeByName<host::ImageView>(root, "_bgImg");
    frame.blueBgImg = host::bindNodeByName<host::ImageView>(root, "_blueBgImg");
    frame.closeButton = host::bindNodeByName<host::Button>(root, "_closeButton");

    // A layout may lack any of these nodes: its pointer stays null and the wiring that needs it is
    // skipped.
    if (frame.blueBgImg) addBackground(*frame.blueBgImg);
    if (frame.closeButton) {
        frame.closeButton->addClickEventListener([close, closeClicks](host::Widget*) {
            if (closeClicks) playButtonSound();
            close();
        });
    }
    popup.setEnableTouch(true);

    // Claims every touch without swallowing it, so the panel's buttons still get theirs.
    if (frame.touchNode && frame.bgImg) closeOnOutsideTap(*frame.touchNode, *frame.bgImg, leftShare, close);
    return frame;
}

}  // namespace harbor
