#pragma once
#include <string>

#include "host/ui/Widget.h"

namespace host {

// What edit boxes and text fields share: the text the player types, and the headless keyboard.
//
// A tap on the widget begins editing; beginning to edit one input ends the editing of any other.
// While editing, typeText() types keys one character at a time over the whole text (as if the
// player selected it all first): each key the input takes changes the text and is reported as
// one change. A key is refused when the input's keyboard has no such key or when it would make
// the text longer than the maximum length in characters. Text set from code is never reported,
// so a change handler may set the text back without hearing itself. Leaving the screen ends the
// editing without reports.
class TextInput : public Widget {
  public:
    TextInput();
    ~TextInput() override;

    bool isEditing() const { return editing_; }
    // Both report only a real change of state.
    void beginEditing();
    void endEditing();
    // Begins editing first when it has not begun.
    void typeText(const std::string& keys);

  protected:
    // The text and limit; not whether it is being edited.
    TextInput(const TextInput& other) : Widget(other), text_(other.text_), maxLength_(other.maxLength_) {}
    const std::string& inputText() const { return text_; }
    void setInputText(const std::string& text) { text_ = text; }
    // 0 or less: no limit.
    void setInputMaxLength(int characters) { maxLength_ = characters; }
    int getInputMaxLength() const { return maxLength_; }

    // Whether the keyboard can type `character` (one UTF-8 character).
    virtual bool acceptsKey(const std::string& character) const { return true; }
    virtual void onEditingBegan() {}
    // After a key changed the text: `inserted` for a typed key, false when typing nothing
    // deleted the text.
    virtual void onTextTyped(bool inserted) {}
    virtual void onEditingEnded() {}

    void onTouchEnded(const Touch& touch) override;
    void onNodeExit() override;

  private:
    std::string text_;
    int maxLength_ = 0;
    bool editing_ = false;
};

}  // namespace host
