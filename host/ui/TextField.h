/*
 * Joins typed input to a widget whose size follows its text and style. The editing hooks of
 * TextInput arrive here and leave as events to one callback: attach and detach around editing,
 * insert or delete for typed changes. The text itself lives in the base, while the placeholder,
 * the length limit and the switches are kept here.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/ui/TextInput.h"
#include "host/ui/TextStyle.h"

namespace host {

// A text input of a layout: a one-line text the player types into, with a placeholder shown
// while it is empty. It takes the size of its text (the placeholder's while empty) until a custom
// size is set. setString() reports nothing.
class TextField : public TextInput, public TextStyle {
  public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using EventCallback = std::function<void(TextField*, EventType)>;

    static std::shared_ptr<TextField> create(const std::string& placeholder = "",
                                             const std::string& fontName = "", double fontSize = 20);
    TextField() = default;
    // A copied callback would still act on whatever was bound into it for the original field, so a
    // clone starts with none.
    TextField(const TextField& other, const CloneKey&) : TextField(other) { callback_ = nullptr; }

    const char* kind() const override { return "TextField"; }

    void setString(const std::string& text);
    const std::string& getString() const { return inputText(); }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setPasswordEnabled(bool on) { password_ = on; }
    bool isPasswordEnabled() const { return password_; }
    void setMaxLengthEnabled(bool on);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }

    // One callback; setting another replaces it.
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    Size getVirtualRendererSize() const override;

  protected:
    TextField(const TextField&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<TextField>(*this, key);
    }
    // Refusing both line break characters keeps typed text on one line.
    bool acceptsKey(const std::string& character) const override {
        return character != "\n" && character != "\r";
    }
    void onEditingBegan() override { report(EventType::AttachWithIme); }
    void onTextTyped(bool inserted) override;
    void onEditingEnded() override { report(EventType::DetachWithIme); }
    // A different font or size changes what the text measures, so the widget is sized again.
    void onTextStyleChanged() override { updateContentSizeWithRendererSize(); }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    void report(EventType type);

    std::string placeholder_;
    Color4B placeholderColor_{128, 128, 128, 255};
    bool password_ = false;
    bool maxLengthEnabled_ = false;
    // Takes effect while maxLengthEnabled_ is on: switching that on without a setMaxLength() call
    // hands the base a limit of 10.
    int maxLength_ = 10;
    EventCallback callback_;
};

}  // namespace host
