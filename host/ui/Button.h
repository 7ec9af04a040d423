#pragma once
#include <memory>
#include <string>

#include "host/ui/TextStyle.h"
#include "host/ui/Widget.h"

namespace host {

// A tappable picture with an optional title. Touch is on from the start.
//
// Pictures: normal, pressed and disabled, each a file or an atlas frame; the pressed picture
// shows while a claimed touch lies on the button, the disabled one while it is disabled, and the
// normal one stands in for a missing one. The button takes the normal picture's size (or its
// title's, without a picture) until nine-slice or a custom size is set.
class Button : public Widget {
  public:
    static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::Local);
    Button();
    Button(const Button& other, const CloneKey&) : Button(other) {}

    const char* kind() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getNormalImage() const { return normal_.name; }
    const std::string& getPressedImage() const { return pressed_.name; }
    const std::string& getDisabledImage() const { return disabled_.name; }
    TextureResType getNormalTextureType() const { return normal_.type; }
    // The picture on show now.
    const std::string& getShownImage() const;

    using Widget::getCapInsets;
    using Widget::isScale9Enabled;
    using Widget::setCapInsets;
    using Widget::setScale9Enabled;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& name) { title_.setFontName(name); }
    const std::string& getTitleFontName() const { return title_.getFontName(); }
    void setTitleFontSize(double size);
    double getTitleFontSize() const { return title_.getFontSize(); }
    void setTitleColor(const Color3B& color) { title_.setTextColor({color.r, color.g, color.b, 255}); }
    Color3B getTitleColor() const;
    // An outline of `width` points round the title; 0 or less removes it.
    void enableTitleOutline(const Color4B& color, int width) { title_.enableOutline(color, width); }
    void disableTitleOutline() { title_.disableOutline(); }
    // The title's font, colour and outline.
    const TextStyle& getTitleStyle() const { return title_; }
    // The title's size by the text metric.
    Size getTitleSize() const { return title_.measure(titleText_); }

    Size getVirtualRendererSize() const override;

  protected:
    Button(const Button&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Button>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    Picture normal_, pressed_, disabled_;
    std::string titleText_;
    TextStyle title_;
};

}  // namespace host
