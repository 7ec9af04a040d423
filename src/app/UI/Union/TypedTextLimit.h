#pragma once
#include <cstddef>
#include <string>

namespace host {
class EditBox;
class Text;
}  // namespace host

namespace harbor {

// What the union forms do with each change of an edit box: the text stands while it is shorter
// than `byteLimit` bytes of UTF-8 and is copied onto `label`; a change that reaches the limit is
// undone by giving the box the label's text back (the box does not report that as a change).
void echoTypedText(host::EditBox& box, host::Text& label, const std::string& text, size_t byteLimit);

}  // namespace harbor
