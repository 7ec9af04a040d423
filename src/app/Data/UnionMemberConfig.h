#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

// A member or an applicant of the player's union.
struct UnionMemberConfig {
    int64_t _userId = 0;
    int _userLevel = 0;
    std::string _userName;
    int _headIconId = 0;
    int _iconFrameId = 0;
    int _vipLevel = 0;
    int _professionLevel = 0;  // 1 leader, 2 deputy leader, 3 member; 0 for applicants
    int64_t _offlineTime = 0;  // seconds since the member was last online; 0 for applicants

    // An applicant ("AL"): the six player fields. None, logged, for an entry without a user id.
    static std::optional<UnionMemberConfig> readApplicant(const MessageValue& object, std::string_view where);
    // A member ("US"): the player fields, the rank "UNM" and the offline seconds "CD".
    static std::optional<UnionMemberConfig> readMember(const MessageValue& object, std::string_view where);
};

}  // namespace harbor
