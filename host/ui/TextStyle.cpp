/*
 * Holds how a text looks, measures text from the font size, and writes the style to a JSON dump
 * that omits a default colour and an absent outline.
 */
#include "host/ui/TextStyle.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "host/scene/TextMetrics.h"

namespace host {

void TextStyle::setFontSize(double size) {
    fontSize_ = size;
    onTextStyleChanged();
}

// measure() does not count the outline, so unlike setFontSize() this does not call
// onTextStyleChanged().
void TextStyle::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0;
}

Size TextStyle::measure(const std::string& text, double maxWidth) const {
    return TextMetrics::measure(text, fontSize_, 0, maxWidth);
}

void TextStyle::dumpTextStyle(nlohmann::ordered_json& out, const std::string& prefix) const {
    // With the prefix "title", "fontSize" becomes "titleFontSize"; without one the name is
    // unchanged. The cast matters because toupper is undefined for negative char values.
    auto key = [&prefix](const char* name) {
        std::string k = prefix.empty() ? name : prefix + name;
        if (!prefix.empty())
            k[prefix.size()] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[prefix.size()])));
        return k;
    };
    out[key("fontSize")] = fontSize_;
    if (!(textColor_ == Color4B()))
        out[key("textColor")] = {textColor_.r, textColor_.g, textColor_.b, textColor_.a};
    if (outlineWidth_ > 0)
        out[key("outline")] = {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a,
                               outlineWidth_};
}

}  // namespace host
