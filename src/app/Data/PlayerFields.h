#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"
#include "host/Log.h"

namespace harbor {

// Where a record keeps the six fields of a player object as the friend, union and chat messages
// send them: "UID", "L", "UN", "UI", "IF", "VIP". Each record names them its own way.
template <class Record>
struct PlayerFields {
    int64_t Record::*userId;
    int Record::*level;
    std::string Record::*name;
    int Record::*headIcon;
    int Record::*iconFrame;
    int Record::*vipLevel;

    // A record holding the player fields of `object`, the rest at their defaults. None, with a
    // log line under `where`, for anything but an object carrying a user id (a number or
    // numeric text); a missing or unreadable shown field keeps its default.
    std::optional<Record> read(const MessageValue& object, std::string_view where) const {
        std::optional<int64_t> id = object["UID"].toInt64();
        if (!object.isObject() || !id) {
            host::log(std::string(where) + ": a player without a user id \"UID\", skipped");
            return std::nullopt;
        }
        Record record;
        record.*userId = *id;
        record.*level = object["L"].toInt().value_or(0);
        record.*name = object.getText("UN").value_or("");
        record.*headIcon = object["UI"].toInt().value_or(0);
        record.*iconFrame = object["IF"].toInt().value_or(0);
        record.*vipLevel = object["VIP"].toInt().value_or(0);
        return record;
    }
};

}  // namespace harbor
