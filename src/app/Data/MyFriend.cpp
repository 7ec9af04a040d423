/*
 * Reads a player object into a MyFriend through the field reader that PlayerFields provides.
 */
#include "app/Data/MyFriend.h"

#include "app/Data/PlayerFields.h"

namespace harbor {

std::optional<MyFriend> MyFriend::read(const MessageValue& playerObject, std::string_view where) {
    // Filled by position in the order PlayerFields declares: four members are plain int, so
    // swapping two of them would still compile.
    constexpr PlayerFields<MyFriend> fields{&MyFriend::_friendUserId, &MyFriend::_level,
                                            &MyFriend::_name,         &MyFriend::_headIcon,
                                            &MyFriend::_iconFrame,    &MyFriend::_vipLevel};
    return fields.read(playerObject, where);
}

}  // namespace harbor
