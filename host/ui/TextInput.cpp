/*
 * Tracks the input being edited through one file-wide pointer and turns typed keys into single
 * text changes. Taps and typeText() both enter through beginEditing(). Ending the editing, leaving
 * the screen and destruction each clear the pointer if it still names this input.
 */
#include "host/ui/TextInput.h"

#include "host/scene/TextMetrics.h"
#include "host/touch/Touch.h"

namespace host {

namespace {
// The one input the keyboard types into, or nullptr.
TextInput* focused = nullptr;
}  // namespace

TextInput::TextInput() {
    setTouchEnabled(true);
}

TextInput::~TextInput() {
    if (focused == this) focused = nullptr;
}

void TextInput::beginEditing() {
    if (editing_) return;
    // The old input reports its end before this one takes the pointer and reports its beginning.
    if (focused && focused != this) focused->endEditing();
    focused = this;
    editing_ = true;
    onEditingBegan();
}

void TextInput::endEditing() {
    if (!editing_) return;
    editing_ = false;
    if (focused == this) focused = nullptr;
    onEditingEnded();
}

void TextInput::typeText(const std::string& keys) {
    beginEditing();
    bool selected = true;  // the first key replaces the whole text
    if (keys.empty() && !text_.empty()) {
        text_.clear();
        onTextTyped(false);
        return;
    }
    for (size_t i = 0; i < keys.size();) {
        size_t n = TextMetrics::sequenceLength(keys, i);
        std::string key = keys.substr(i, n);
        i += n;
        if (!acceptsKey(key)) continue;
        // With a limit of 3, typing "abcd" over "xy" gives "a", "ab", "abc", and "d" is skipped.
        // If every key is refused, "xy" stays, because the selection ends only with an accepted
        // key.
        std::string next = selected ? key : text_ + key;
        if (maxLength_ > 0 && TextMetrics::characterCount(next) > static_cast<size_t>(maxLength_)) continue;
        selected = false;
        text_ = std::move(next);
        onTextTyped(true);
        // A handler may have closed the keyboard.
        if (!editing_) return;
    }
}

void TextInput::onTouchEnded(const Touch& touch) {
    Widget::onTouchEnded(touch);
    // The base has already run the click callback, so a handler that disables the widget also
    // prevents editing.
    if (acceptsTouchAt(touch.getLocation())) beginEditing();
}

void TextInput::onNodeExit() {
    Widget::onNodeExit();
    editing_ = false;
    if (focused == this) focused = nullptr;
}

}  // namespace host
