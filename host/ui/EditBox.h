#pragma once
#include <memory>
#include <string>

#include "host/ui/EditBoxDelegate.h"
#include "host/ui/TextInput.h"

namespace host {

// A text input made in code, on a stretched background picture, of a fixed size.
//
// The input mode decides the keyboard: SingleLine (the default) and the other one-line modes
// take every key but the line break, Any also takes line breaks, Numeric only digits, Decimal
// digits and ".", PhoneNumber digits and "+*#". The maximum length counts characters and limits
// typing only; setText() takes any text and reports nothing.
class EditBox : public TextInput {
  public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters,
        LowercaseAllCharacters
    };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go, Next };

    static std::shared_ptr<EditBox> create(const Size& size, const std::string& background = "",
                                           TextureResType type = TextureResType::Local);
    EditBox();
    EditBox(const EditBox& other, const CloneKey&) : EditBox(other) { delegate_ = nullptr; }

    const char* kind() const override { return "EditBox"; }

    // Not owned; nullptr for none.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setText(const std::string& text) { setInputText(text); }
    const std::string& getText() const { return inputText(); }
    // Points between the box's edges and its text.
    static constexpr double TEXT_INDENT = 5;
    // The text as the box shows it: one star a character for a password; of a text too wide for
    // the box, the end that fits, as the box follows its caret.
    std::string getShownText() const;

    void setBackground(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getBackground() const { return background_.name; }

    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(double size) { fontSize_ = size; }
    double getFontSize() const { return fontSize_; }
    void setFontColor(const Color4B& color) { fontColor_ = color; }
    void setFontColor(const Color3B& color) { fontColor_ = {color.r, color.g, color.b, 255}; }
    const Color4B& getFontColor() const { return fontColor_; }

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontName(const std::string& name) { placeholderFontName_ = name; }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    void setPlaceholderFontSize(double size) { placeholderFontSize_ = size; }
    double getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color4B& color) { placeholderColor_ = color; }
    void setPlaceholderFontColor(const Color3B& color) {
        placeholderColor_ = {color.r, color.g, color.b, 255};
    }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    // In characters; 0 or less: no limit (the default).
    void setMaxLength(int characters) { setInputMaxLength(characters); }
    int getMaxLength() const { return getInputMaxLength(); }

  protected:
    EditBox(const EditBox&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<EditBox>(*this, key);
    }
    bool acceptsKey(const std::string& character) const override;
    void onEditingBegan() override;
    void onTextTyped(bool inserted) override;
    void onEditingEnded() override;
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    EditBoxDelegate* delegate_ = nullptr;
    Picture background_;
    std::string fontName_;
    double fontSize_ = 20;
    Color4B fontColor_;
    std::string placeholder_;
    std::string placeholderFontName_;
    double placeholderFontSize_ = 20;
    Color4B placeholderColor_{128, 128, 128, 255};
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
};

}  // namespace host
