#pragma once
#include <memory>
#include <string>

#include "host/ui/PictureWidget.h"

namespace host {

// A picture of a layout: panels, backgrounds, icons.
class ImageView : public PictureWidget {
  public:
    static std::shared_ptr<ImageView> create(const std::string& name = "",
                                             TextureResType type = TextureResType::Local);
    const char* kind() const override { return "ImageView"; }
};

}  // namespace host
