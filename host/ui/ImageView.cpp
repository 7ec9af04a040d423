/*
 * Creates an image view and loads its picture in one step.
 */
#include "host/ui/ImageView.h"

namespace host {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto image = std::make_shared<ImageView>();
    image->loadTexture(name, type);
    return image;
}

}  // namespace host
