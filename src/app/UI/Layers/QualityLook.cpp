/*
 * Draws an item's quality as a frame picture name and as a centred row of stars.
 */
#include "app/UI/Layers/QualityLook.h"

#include <cstdio>

#include "host/scene/Sprite.h"

namespace harbor {

namespace {

constexpr double kStarSpacing = 25;
constexpr double kStarScale = 0.4;

}  // namespace

std::string qualityFrameName(int quality) {
    char name[32];
    // Picture numbers start at 0: quality 1 gives "daojudi_0_0.png" and quality 7 gives
    // "daojudi_0_6.png".
    std::snprintf(name, sizeof name, "daojudi_0_%d.png", quality - 1);
    return name;
}

void showQualityStars(host::Node& row, double layoutX, int quality) {
    row.removeAllChildren();
    for (int i = 0; i < quality; ++i) {
        auto star = host::Sprite::createWithSpriteFrameName("xing_0_0.png");
        star->setScale(kStarScale);
        star->setPosition(kStarSpacing * i, 0);
        row.addChild(star);
    }
    // Three stars stand at 0, 25 and 50, so the row moves left by 12.5 * 2 = 25 and the middle
    // star lands on layoutX.
    row.setPositionX(layoutX - kStarSpacing / 2 * (quality - 1));
}

}  // namespace harbor
