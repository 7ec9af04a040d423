#pragma once
#include <string>
#include <string_view>

namespace harbor {

// The keys a push carries besides its own, all texts: the message number in decimals, a short
// text, the session id of the connection and the player's user id in decimals. Nothing in the
// client reads them; the log masks the session id.
struct PushEnvelope {
    static constexpr std::string_view kMsgIdKey = "MsgId";
    static constexpr std::string_view kStKey = "St";
    static constexpr std::string_view kSidKey = "Sid";
    static constexpr std::string_view kUidKey = "Uid";

    std::string MsgId;
    std::string St;
    std::string Sid;
    std::string Uid;
};

}  // namespace harbor
