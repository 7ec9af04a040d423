#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

// One union of the union list (the 1307 reply's "UNL" entries, the 1314 search reply's "UN").
struct UnionRecommendConfig {
    int64_t _unionGuid = 0;
    std::string _unionName;
    int _unionLevel = 0;
    int _flagId = 0;
    std::string _unionNotice;
    int _memberNum = 0;
    int _limitLevel = 0;  // the period a player needs to join; the search reply leaves it out

    // From "UNID", "UN", "UL", "FID", "DES", "NUM", "LL". None, logged, for anything but an
    // object with a union id.
    static std::optional<UnionRecommendConfig> read(const MessageValue& object, std::string_view where);
};

}  // namespace harbor
