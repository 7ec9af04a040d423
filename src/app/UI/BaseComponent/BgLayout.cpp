/*
 * Builds the layout around one sprite fixed at its lower-left corner, so resizing changes how much
 * shows, not where the pattern starts.
 */
#include "app/UI/BaseComponent/BgLayout.h"

#include "host/scene/Sprite.h"

namespace harbor {

std::shared_ptr<BgLayout> BgLayout::create() {
    return std::make_shared<BgLayout>();
}

BgLayout::BgLayout() {
    setClippingEnabled(true);
    auto pattern = host::Sprite::create(PICTURE);
    pattern->setName(PATTERN_NAME);
    pattern->setAnchorPoint({0, 0});
    pattern->setPosition(0, 0);
    addChild(pattern);
}

}  // namespace harbor
