/*
 * Filters typed keys by input mode, passes editing events on to the delegate and works out which
 * end of the text is visible. The text itself is held by TextInput, whose hooks are overridden
 * here. Without a delegate the events go unreported.
 */
#include "host/ui/EditBox.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "host/scene/TextMetrics.h"

namespace host {

std::shared_ptr<EditBox> EditBox::create(const Size& size, const std::string& background,
                                         TextureResType type) {
    auto box = std::make_shared<EditBox>();
    box->setContentSize(size);
    box->setBackground(background, type);
    return box;
}

EditBox::EditBox() {
    ignoreContentAdaptWithSize(false);
}

std::string EditBox::getShownText() const {
    const std::string& text = getText();
    // Stars replace the characters before measuring, so the fit below depends on the width of the
    // stars and not of the hidden text.
    const std::string shown =
        inputFlag_ == InputFlag::Password ? std::string(TextMetrics::characterCount(text), '*') : text;
    const std::string_view line(shown);
    const double width = getContentSize().width - 2 * TEXT_INDENT;
    size_t start = 0;
    // Drops characters from the front until the rest fits between the two indents: a box 100 wide
    // leaves 90 for text. Stepping by the sequence length keeps a multi-byte character from being
    // cut in half. The result is empty when not even the last character fits.
    while (start < line.size() && TextMetrics::lineWidth(line.substr(start), fontSize_) > width)
        start += TextMetrics::sequenceLength(line, start);
    return shown.substr(start);
}

void EditBox::setBackground(const std::string& name, TextureResType type) {
    background_ = loadPicture(name, type);
}

bool EditBox::acceptsKey(const std::string& c) const {
    // The size test comes first, so a multi-byte character or an empty string is no digit.
    auto isDigit = [&c] { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; };
    switch (inputMode_) {
        case InputMode::Any:
            return true;
        case InputMode::Numeric:
            return isDigit();
        case InputMode::Decimal:
            return isDigit() || c == ".";
        case InputMode::PhoneNumber:
            return isDigit() || c == "+" || c == "*" || c == "#";
        // The remaining one-line modes share one rule: e-mail and URL input is not checked for its
        // format.
        default:
            return c != "\n" && c != "\r";
    }
}

void EditBox::onEditingBegan() {
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

// The flag is ignored, so the delegate gets the same call whether or not text was inserted.
void EditBox::onTextTyped(bool) {
    if (delegate_) delegate_->editBoxTextChanged(this, getText());
}

void EditBox::onEditingEnded() {
    // The delegate may be dropped by the first call.
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::dumpFields(nlohmann::ordered_json& out) const {
    TextInput::dumpFields(out);
    out["text"] = getText();
    if (!placeholder_.empty()) out["placeholder"] = placeholder_;
    // Zero or less means no limit and is left out.
    if (getMaxLength() > 0) out["maxLength"] = getMaxLength();
    dumpPicture(out, "background", background_);
    if (isEditing()) out["editing"] = true;
}

}  // namespace host
