#pragma once
#include <string>

#include "host/ui/Widget.h"

namespace host {

// A widget that shows one picture (a file or an atlas frame): it takes the picture's size until
// nine-slice or a custom size is set; then the picture is stretched to it.
class PictureWidget : public Widget {
  public:
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getImage() const { return picture_.name; }
    TextureResType getTextureType() const { return picture_.type; }
    // The picture's own size; 0 x 0 for none or one the resources lack.
    const Size& getImageSize() const { return picture_.size; }

    using Widget::getCapInsets;
    using Widget::isScale9Enabled;
    using Widget::setCapInsets;
    using Widget::setScale9Enabled;

    Size getVirtualRendererSize() const override { return picture_.size; }

  protected:
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    Picture picture_;
};

}  // namespace host
