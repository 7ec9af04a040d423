/*
 * Keeps a text widget's size in step with its content: a new string has the widget measured again,
 * while a text area fixes the size and wraps the lines at its width.
 */
#include "host/ui/Text.h"

#include <nlohmann/json.hpp>

#include "host/scene/TextMetrics.h"

namespace host {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& fontName, double fontSize) {
    auto t = std::make_shared<Text>();
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateContentSizeWithRendererSize();
}

size_t Text::getStringLength() const {
    return TextMetrics::characterCount(text_);
}

void Text::setTextAreaSize(const Size& size) {
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

std::vector<std::string> Text::getLines() const {
    // While the widget adapts, the width passed is 0 and lines break at "\n" alone.
    return TextMetrics::wrap(text_, getFontSize(), wrapWidth());
}

void Text::dumpFields(nlohmann::ordered_json& out) const {
    Widget::dumpFields(out);
    out["text"] = text_;
    dumpTextStyle(out, "");
}

}  // namespace host
