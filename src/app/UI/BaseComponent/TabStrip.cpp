/*
 * Lays out a row of page tabs in one pass over their tags, setting place, caption style and
 * picture together. Running it again with another `chosen` switches the look; each run sets both
 * the raised and the flat attributes afresh, so nothing carries over.
 */
#include "app/UI/BaseComponent/TabStrip.h"

#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

struct TabLook {
    const char* picture;
    host::Color4B captionColor;
    bool outlined;
    double captionY;
};
constexpr TabLook kChosenTab{"ui_yeqian_0_0.png", {255, 255, 255, 255}, true, 49};
constexpr TabLook kOtherTab{"ui_yeqian_0_1.png", {0, 93, 125, 255}, false, 42};
constexpr host::Color4B kChosenOutline{74, 129, 0, 255};
constexpr int kChosenOutlineWidth = 2;

}  // namespace

void TabStrip::layout(const NodeArray<host::Button>& tabs, const NodeArray<host::Text>& captions,
                      const NodeArray<host::Sprite>& pictures, std::initializer_list<int> tags,
                      int chosen) const {
    // With firstX 100, step 150, tags {1, 2, 3} and 2 chosen, the tabs land at 100, 270 and 440. A
    // tag without a button still uses up its step.
    double x = firstX;
    for (int tag : tags) {
        const bool isChosen = tag == chosen;
        const TabLook& look = isChosen ? kChosenTab : kOtherTab;
        if (host::Button* tab = nodeAt(tabs, tag)) tab->setPositionX(isChosen ? x + kChosenShift : x);
        if (isChosen) x += 2 * kChosenShift;
        x += step;
        if (host::Text* caption = nodeAt(captions, tag)) {
            caption->setTextColor(look.captionColor);
            // A caption chosen last time still has its outline, so it is taken off.
            if (look.outlined)
                caption->enableOutline(kChosenOutline, kChosenOutlineWidth);
            else
                caption->disableOutline();
            caption->setPositionY(look.captionY);
        }
        if (host::Sprite* picture = nodeAt(pictures, tag)) picture->setSpriteFrame(look.picture);
    }
}

}  // namespace harbor
