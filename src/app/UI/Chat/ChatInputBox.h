#pragma once
#include <optional>
#include <string>

#include "host/ui/EditBoxDelegate.h"

namespace host {
class EditBox;
class Label;
class Node;
}  // namespace host

namespace harbor {

// The typing line of the chat screen and of its private page: the edit box, the text waiting for
// the send button, and the hidden label that measures what is typed, so that no text wider than
// 1000 points at 28 points goes out.
class ChatInputBox : public host::EditBoxDelegate {
  public:
    static constexpr double kMaxTextWidth = 1000;
    static constexpr const char* kFont = "Font/AdobeHeitiStd-Regular.ttf";

    // Whether a text of that measured width may be sent; exactly 1000 may.
    static bool fitsWidth(double width) { return width <= kMaxTextWidth; }

    // The edit box inside `holder`, the measuring label inside `owner`.
    void makeInputBox(host::Node& holder, host::Node& owner);
    // The pending text, taken for a send: the box and the pending text are emptied. None, with
    // the toast "内容不能空", when nothing is pending; then the box stays as it is.
    std::optional<std::string> takeMessage();

    std::string _messageStr;
    host::Label* _chatLabel = nullptr;
    host::EditBox* _editMassage = nullptr;

  protected:
    void editBoxEditingDidBegin(host::EditBox* box) override;
    void editBoxTextChanged(host::EditBox* box, const std::string& text) override;
    void editBoxReturn(host::EditBox*) override {}
};

}  // namespace harbor
