#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

// One chat message of any channel.
struct ChatMessageData {
    int64_t _userId = 0;  // the sender
    std::string _userName;
    int _userLevel = 0;
    int _userIcon = 0;
    int _userIconBg = 0;
    int _userVip = 0;
    std::string _userMessage;
    nlohmann::json _userTime;  // the send time as sent
    int _unionLevel = 0;       // of the sender's union
    std::string _unionName;
    int64_t _talkingFriendID = 0;  // the conversation of a private message; 0 otherwise

    // A message object: the sender's player fields, "MG", "TM", "UL", "UNN". None, logged under
    // `where`, for anything but an object with a sender.
    static std::optional<ChatMessageData> read(const MessageValue& object, std::string_view where);
};

}  // namespace harbor
