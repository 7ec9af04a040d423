#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

// One player of the friend, application, recommendation or search lists, or a friend's heart
// flags (then only the id and the flags count).
struct MyFriend {
    int64_t _friendUserId = 0;
    int _level = 0;
    std::string _name;
    int _headIcon = 0;
    int _iconFrame = 0;
    int _vipLevel = 0;
    bool _bSendHimHeart = false;  // the player sent this friend a heart
    bool _bGiveMeheart = false;   // this friend sent the player a heart
    bool _bGetHisHeart = false;   // the player collected this friend's heart

    // The six player fields of a player object; the heart flags stay false. None, logged under
    // `where`, for anything but an object with a user id.
    static std::optional<MyFriend> read(const MessageValue& playerObject, std::string_view where);
};

}  // namespace harbor
