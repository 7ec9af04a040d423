#pragma once
#include <memory>

#include "host/ui/Layout.h"

namespace harbor {

// The patterned background of popups: a clipping layout showing the pattern picture from its
// lower-left corner, cut off at the layout's edges. A popup adds it into an image of its layout
// and gives it that image's size.
class BgLayout : public host::Layout {
  public:
    static constexpr const char* PICTURE = "tanchuang_di_2_6.png";
    // The pattern sprite's name: what a popup's frame shows of its pattern can be looked up.
    static constexpr const char* PATTERN_NAME = "_patternSprite";

    static std::shared_ptr<BgLayout> create();
    // The same; kept for callers that use the other spelling.
    static std::shared_ptr<BgLayout> Create() { return create(); }

    BgLayout();
};

}  // namespace harbor
