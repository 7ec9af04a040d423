/*
 * Builds a chat message from a JSON object in two steps: the shared player fields decide whether
 * there is a message at all, and the remaining fields fall back to defaults when absent.
 */
#include "app/Data/ChatMessageData.h"

#include "app/Data/PlayerFields.h"

namespace harbor {

std::optional<ChatMessageData> ChatMessageData::read(const MessageValue& object, std::string_view where) {
    constexpr PlayerFields<ChatMessageData> sender{
        &ChatMessageData::_userId,   &ChatMessageData::_userLevel,  &ChatMessageData::_userName,
        &ChatMessageData::_userIcon, &ChatMessageData::_userIconBg, &ChatMessageData::_userVip};
    std::optional<ChatMessageData> message = sender.read(object, where);
    if (!message) return std::nullopt;
    message->_userMessage = object.getText("MG").value_or("");
    // Copied as raw JSON without conversion; it stays JSON null when "TM" yields no value.
    if (const nlohmann::json* time = object["TM"].raw()) message->_userTime = *time;
    message->_unionLevel = object["UL"].toInt().value_or(0);
    message->_unionName = object.getText("UNN").value_or("");
    return message;
}

}  // namespace harbor
