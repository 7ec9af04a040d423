#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/scene/Label.h"
#include "host/ui/TextStyle.h"
#include "host/ui/Widget.h"

namespace host {

enum class TextVAlignment { Top, Center, Bottom };

// A text of a layout. Its size follows the text metric (docs/text-metric.md): while it adapts
// (the default) the widget is as large as its text, one line per "\n"; with a text area
// (setTextAreaSize, or a custom size with adapting off) the text wraps at the area's width and
// the widget keeps the area's size. getAutoRenderSize() is the size the text is shown at in both
// cases: the shown width screens use to place things after a text.
class Text : public Widget, public TextStyle {
  public:
    static std::shared_ptr<Text> create(const std::string& text = "", const std::string& fontName = "",
                                        double fontSize = 20);
    Text() = default;
    Text(const Text& other, const CloneKey&) : Text(other) {}

    const char* kind() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters, not bytes.
    size_t getStringLength() const;

    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return getCustomSize(); }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    Size getAutoRenderSize() const { return measure(text_, wrapWidth()); }
    // The lines the text is shown in.
    std::vector<std::string> getLines() const;
    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }

  protected:
    Text(const Text&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Text>(*this, key);
    }
    void onTextStyleChanged() override { updateContentSizeWithRendererSize(); }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    double wrapWidth() const { return isIgnoreContentAdaptWithSize() ? 0 : getCustomSize().width; }

    std::string text_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

}  // namespace host
