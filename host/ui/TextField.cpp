/*
 * Builds a one-line input on TextInput, which holds the typed text and its limit. A new text or
 * placeholder has the widget measured again; typing also reports to the listener, after the size
 * is updated.
 */
#include "host/ui/TextField.h"

#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontName,
                                             double fontSize) {
    auto field = std::make_shared<TextField>();
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

void TextField::setString(const std::string& text) {
    setInputText(text);
    updateContentSizeWithRendererSize();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    updateContentSizeWithRendererSize();
}

void TextField::setMaxLengthEnabled(bool on) {
    maxLengthEnabled_ = on;
    // The base gets 0 while the limit is off; maxLength_ keeps the number, so a limit of 5 set
    // meanwhile takes effect once switched on.
    setInputMaxLength(on ? maxLength_ : 0);
}

void TextField::setMaxLength(int characters) {
    maxLength_ = characters;
    setInputMaxLength(maxLengthEnabled_ ? maxLength_ : 0);
}

Size TextField::getVirtualRendererSize() const {
    const std::string& shown = getString().empty() ? placeholder_ : getString();
    return measure(shown);
}

void TextField::onTextTyped(bool inserted) {
    updateContentSizeWithRendererSize();
    report(inserted ? EventType::InsertText : EventType::DeleteBackward);
}

void TextField::report(EventType type) {
    // Runs a copy, so a callback that sets another listener does not destroy the function it is
    // running in.
    if (EventCallback callback = callback_) callback(this, type);
}

void TextField::dumpFields(nlohmann::ordered_json& out) const {
    TextInput::dumpFields(out);
    out["text"] = getString();
    dumpTextStyle(out, "");
    if (!placeholder_.empty()) out["placeholder"] = placeholder_;
    if (maxLengthEnabled_) out["maxLength"] = maxLength_;
    if (isEditing()) out["editing"] = true;
}

}  // namespace host
