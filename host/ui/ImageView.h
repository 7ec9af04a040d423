/*
 * Gives PictureWidget a factory, a kind name and cloning; the picture and the sizing stay in the
 * base class.
 */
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
    ImageView() = default;
    // make_shared cannot reach the protected copy constructor, so cloneNode() goes through this
    // public one, which asks for a CloneKey.
    ImageView(const ImageView& other, const CloneKey&) : ImageView(other) {}
    const char* kind() const override { return "ImageView"; }

  protected:
    ImageView(const ImageView&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<ImageView>(*this, key);
    }
};

}  // namespace host
