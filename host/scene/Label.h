#pragma once
#include <string>
#include <vector>

#include "host/scene/Node.h"

namespace host {

enum class TextHAlignment { Left, Center, Right };

// A text drawn with a TrueType font file, made in code. Its content size follows TextMetrics and
// is kept up to date with every change of text, size, line height or wrap width.
class Label : public Node {
  public:
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                double fontSize);
    // Anchored at its centre.
    Label() { setAnchorPoint({0.5, 0.5}); }
    Label(const Label& other, const CloneKey&) : Label(other) {}

    const char* kind() const override { return "Label"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontFile(const std::string& file) { fontFile_ = file; }
    double getFontSize() const { return fontSize_; }
    void setFontSize(double size);

    const Color4B& getTextColor() const { return textColor_; }
    void setTextColor(const Color4B& c) { textColor_ = c; }
    // An outline of `width` points; a width of 0 or less removes it.
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { outlineWidth_ = 0; }
    bool hasOutline() const { return outlineWidth_ > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    // 0 without an outline.
    int getOutlineSize() const { return outlineWidth_; }
    void setDistanceFieldEnabled(bool on) { distanceField_ = on; }
    bool isDistanceFieldEnabled() const { return distanceField_; }

    // 0 (the default) means 1.2 x the font size.
    void setLineHeight(double height);
    double getLineHeight() const;
    // 0 (the default) means no wrapping.
    void setMaxLineWidth(double width);
    double getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment a) { alignment_ = a; }
    TextHAlignment getAlignment() const { return alignment_; }

    // The lines the text is drawn in.
    std::vector<std::string> getLines() const;

  protected:
    Label(const Label&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Label>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    void remeasure();

    std::string text_;
    std::string fontFile_;
    double fontSize_ = 12;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineWidth_ = 0;
    bool distanceField_ = false;
    double lineHeight_ = 0;
    double maxLineWidth_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
};

}  // namespace host
