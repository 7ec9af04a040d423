#pragma once
#include <memory>
#include <string>

#include "host/ui/Widget.h"

namespace host {

// A rectangular container widget, anchored at its lower-left corner, with a custom size from the
// start. It may clip its children to its rectangle (drawing and touches alike) and may fill
// itself with a background colour or picture.
class Layout : public Widget {
  public:
    enum class BackGroundColorType { None, Solid, Gradient };

    static std::shared_ptr<Layout> create();
    Layout();
    Layout(const Layout& other, const CloneKey&) : Layout(other) {}

    const char* kind() const override { return "Layout"; }

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    bool isClippingChildren() const override { return clipping_; }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { color_ = color; }
    // A gradient from `start` (bottom) to `end` (top).
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return color_; }
    const Color3B& getBackGroundEndColor() const { return endColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { colorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }

    // A picture stretched over the layout; "" for none.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getBackGroundImage() const { return image_.name; }
    TextureResType getBackGroundImageType() const { return image_.type; }
    void setBackGroundImageScale9Enabled(bool on) { imageScale9_ = on; }
    bool isBackGroundImageScale9Enabled() const { return imageScale9_; }

  protected:
    Layout(const Layout&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Layout>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    bool clipping_ = false;
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B color_;
    Color3B endColor_;
    uint8_t colorOpacity_ = 255;
    Picture image_;
    bool imageScale9_ = false;
};

}  // namespace host
