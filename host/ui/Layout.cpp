/*
 * Sets up a container with a custom size and stores its background. The dump leaves out clipping
 * and the background colour while they are off.
 */
#include "host/ui/Layout.h"

#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<Layout> Layout::create() {
    return std::make_shared<Layout>();
}

Layout::Layout() {
    setAnchorPoint({0, 0});
    ignoreContentAdaptWithSize(false);
}

// Leaves colorType_ alone: while that is None, dumpFields() writes neither colour.
void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    color_ = start;
    endColor_ = end;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    image_ = loadPicture(name, type);
}

void Layout::dumpFields(nlohmann::ordered_json& out) const {
    Widget::dumpFields(out);
    if (clipping_) out["clipping"] = true;
    if (colorType_ != BackGroundColorType::None) {
        out["background"] = {color_.r, color_.g, color_.b};
        // A solid background may still hold an end colour from an earlier gradient, so it is
        // written for gradients only.
        if (colorType_ == BackGroundColorType::Gradient)
            out["backgroundEnd"] = {endColor_.r, endColor_.g, endColor_.b};
        if (colorOpacity_ != 255) out["backgroundOpacity"] = colorOpacity_;
    }
    dumpPicture(out, "backgroundImage", image_);
}

}  // namespace host
