#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "host/scene/Geometry.h"

namespace host {

// The look of a widget's text: font file, size, colour and outline. Sizes follow the text
// metric (TextMetrics); the owner hears of a change of size through onTextStyleChanged().
class TextStyle {
  public:
    virtual ~TextStyle() = default;

    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(double size);
    double getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of `width` points; 0 or less removes it.
    void enableOutline(const Color4B& color, int width = 1);
    void disableOutline() { outlineWidth_ = 0; }
    bool hasOutline() const { return outlineWidth_ > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineWidth_; }

    // The size of `text` in this style, wrapped at `maxWidth` when it is above 0.
    Size measure(const std::string& text, double maxWidth = 0) const;

    // Adds the style to a dump, each key prefixed by `prefix` ("" or "title").
    void dumpTextStyle(nlohmann::ordered_json& out, const std::string& prefix) const;

  protected:
    virtual void onTextStyleChanged() {}

  private:
    std::string fontName_;
    double fontSize_ = 20;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineWidth_ = 0;
};

}  // namespace host
