/*
 * Tests the manager's friend count against the cap from the settings table, where a missing cap
 * counts as room.
 */
#include "app/UI/Friend/FriendCap.h"

#include <optional>
#include <string>

#include "app/Data/FriendsManager.h"
#include "host/Log.h"

namespace harbor {

bool roomForOneMoreFriend(const char* where) {
    const FriendsManager& friends = *FriendsManager::getInstance();
    const std::optional<double> cap = friends.getFriendsLimitNum();
    if (!cap) {
        host::log(std::string(where) + ": no friend cap in the settings table, none checked");
        return true;
    }
    // With a cap of 50, 49 friends still leave room and 50 do not.
    return friends.getMyFriendsNum() < *cap;
}

}  // namespace harbor
