/*
 * Builds a button that is see-through outside debug builds, ties it to the scrolling container and
 * hands its touches to the given parent.
 */
#include "app/UI/BaseComponent/MapTapArea.h"

#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"

namespace harbor {

ScrollViewButton* addMapTapArea(host::Node* owner, host::Node* container, const host::Size& size,
                                const host::Vec2& position, ScrollViewButtonParent* parentCell,
                                int debugOpacity, const char* frame) {
    auto button = ScrollViewButton::create();
    owner->addChild(button);
    // Set before the listener is installed, because each touch is measured against this
    // container's position.
    button->setScrollViewContainer(container);
    button->initMyTouch();
    button->loadTextures(frame, frame, "", host::TextureResType::Plist);
    button->setScale9Enabled(true);
    button->setAnchorPoint({0.5, 0.5});
    button->setContentSize(size);
    button->setPosition(position);
    button->setOpacity(isDebugVersion() ? debugOpacity : 0);
    button->setTouchEnabled(true);
    button->setSwallowTouches(false);
    button->_parentCell = parentCell;
    // The pointer does not own the button, which lives on as a child of `owner`.
    return button.get();
}

}  // namespace harbor
