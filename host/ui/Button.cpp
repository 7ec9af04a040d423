/*
 * Keeps three pictures and a title, and picks the picture to show from the widget's enabled and
 * highlighted state. The normal picture, or the title when there is none, supplies the natural
 * size. Loading the normal picture and changing the title's text or font size therefore end by
 * having the content size refreshed.
 */
#include "host/ui/Button.h"

#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto button = std::make_shared<Button>();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::Button() {
    setTouchEnabled(true);
    title_.setFontSize(14);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// The one picture load that refreshes the size, since getVirtualRendererSize() never looks at the
// pressed or disabled picture.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = loadPicture(name, type);
    updateContentSizeWithRendererSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = loadPicture(name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = loadPicture(name, type);
}

// Disabled is tested before highlighted, so a disabled button under a touch shows its disabled
// picture if it has one. The result is empty when the normal picture is reached and unset.
const std::string& Button::getShownImage() const {
    if (!isEnabled() && !disabled_.empty()) return disabled_.name;
    if (isHighlighted() && !pressed_.empty()) return pressed_.name;
    return normal_.name;
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    updateContentSizeWithRendererSize();
}

void Button::setTitleFontSize(double size) {
    title_.setFontSize(size);
    updateContentSizeWithRendererSize();
}

// Alpha is dropped here; setTitleColor() always writes it as 255.
Color3B Button::getTitleColor() const {
    const Color4B& c = title_.getTextColor();
    return {c.r, c.g, c.b};
}

Size Button::getVirtualRendererSize() const {
    if (!normal_.empty()) return normal_.size;
    return getTitleSize();
}

void Button::dumpFields(nlohmann::ordered_json& out) const {
    Widget::dumpFields(out);
    dumpPicture(out, "normal", normal_);
    dumpPicture(out, "pressed", pressed_);
    dumpPicture(out, "disabled", disabled_);
    // A title style without text is left out of the dump.
    if (!titleText_.empty()) {
        out["title"] = titleText_;
        title_.dumpTextStyle(out, "title");
    }
}

}  // namespace host
