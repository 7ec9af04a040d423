#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Data/UnionLogData.h"
#include "app/Data/UnionMemberConfig.h"
#include "app/MessageValue.h"

namespace harbor {

// The details of the player's union, as the last 1301 or 1306 reply gave them and later replies
// and pushes amended them.
struct UnionConfig {
    int64_t _unionGuid = 0;
    std::string _unionName;
    std::string _leaderName;  // no message carries it
    int _unionLevel = 0;      // key of the union-level table
    int _unionExp = 0;
    int _flagId = 0;  // key of the badge table
    std::string _unionNotice;
    std::vector<UnionMemberConfig> _applyTab;   // applicants, in list order
    std::vector<UnionMemberConfig> _memberTab;  // members, in list order
    std::vector<UnionLogData> _unionLogTab;     // oldest first
    int _limitLevel = 0;                        // the period a player needs to join

    // A union object ("UNC"): "UNID", "N", "UL", "UEXP", "FID", "UND", "LL" and the lists "AL",
    // "US", "LG". None, logged, for anything but an object with a union id; list entries that do
    // not read are logged and left out.
    static std::optional<UnionConfig> read(const MessageValue& object, std::string_view where);
};

}  // namespace harbor
