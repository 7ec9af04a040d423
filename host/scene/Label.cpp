/*
 * Keeps a label's content size in step with its text. The setters that affect layout store their
 * value and then call remeasure, which asks TextMetrics with the current fields. Outline, color
 * and font file do not go into the measurement.
 */
#include "host/scene/Label.h"

#include <nlohmann/json.hpp>

#include "host/scene/TextMetrics.h"

namespace host {

namespace {
nlohmann::ordered_json rgba(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            double fontSize) {
    auto label = std::make_shared<Label>();
    // Written directly, so that setString below measures once, with the final font size.
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->setString(text);
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    remeasure();
}

void Label::setFontSize(double size) {
    fontSize_ = size;
    remeasure();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    // A width of -2 is stored as 0, which hasOutline reads as none.
    outlineWidth_ = width > 0 ? width : 0;
}

void Label::setLineHeight(double height) {
    lineHeight_ = height > 0 ? height : 0;
    remeasure();
}

double Label::getLineHeight() const {
    return lineHeight_ > 0 ? lineHeight_ : TextMetrics::defaultLineHeight(fontSize_);
}

void Label::setMaxLineWidth(double width) {
    maxLineWidth_ = width > 0 ? width : 0;
    remeasure();
}

std::vector<std::string> Label::getLines() const {
    // Wrapped anew on each call, with the same font size and width as remeasure uses.
    return TextMetrics::wrap(text_, fontSize_, maxLineWidth_);
}

void Label::remeasure() {
    setContentSize(TextMetrics::measure(text_, fontSize_, lineHeight_, maxLineWidth_));
}

void Label::dumpFields(nlohmann::ordered_json& out) const {
    out["text"] = text_;
    out["font"] = fontFile_;
    out["fontSize"] = fontSize_;
    if (!(textColor_ == Color4B())) out["textColor"] = rgba(textColor_);
    if (outlineWidth_ > 0) out["outline"] = {{"color", rgba(outlineColor_)}, {"width", outlineWidth_}};
}

}  // namespace host
