#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

// One line of the union log.
struct UnionLogData {
    std::string _nickName;  // the player the line is about
    int _value = 0;         // the new rank for a rank change
    int _logType = 0;       // 0 joined, 1 left, 2 expelled, 3 rank changed
    std::string _time;      // as sent, shown as it stands

    // From "N", "V", "LT", "T"; a time sent as a number is kept as its number text. None, logged,
    // for anything but an object.
    static std::optional<UnionLogData> read(const MessageValue& object, std::string_view where);
};

}  // namespace harbor
