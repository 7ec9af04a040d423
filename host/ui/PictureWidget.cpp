/*
 * Stores one picture and refreshes the content size after each load, as getVirtualRendererSize()
 * reads the picture just stored.
 */
#include "host/ui/PictureWidget.h"

#include <nlohmann/json.hpp>

namespace host {

void PictureWidget::loadTexture(const std::string& name, TextureResType type) {
    picture_ = loadPicture(name, type);
    updateContentSizeWithRendererSize();
}

void PictureWidget::dumpFields(nlohmann::ordered_json& out) const {
    Widget::dumpFields(out);
    dumpPicture(out, "image", picture_);
}

}  // namespace host
