/*
 * Accepts or undoes each edit; the label doubles as the store of the last accepted text.
 */
#include "app/UI/Union/TypedTextLimit.h"

#include "host/ui/EditBox.h"
#include "host/ui/Text.h"

namespace harbor {

void echoTypedText(host::EditBox& box, host::Text& label, const std::string& text, size_t byteLimit) {
    if (text.size() < byteLimit)
        label.setString(text);
    else
        box.setText(label.getString());
}

}  // namespace harbor
