/*
 * Parses a message into a JSON tree the object owns, points the inherited readers at that tree,
 * and remembers three frequent lookups.
 */
#include "app/ServerMessage.h"

namespace harbor {

ServerMessage::ServerMessage(nlohmann::json root) : root_(std::move(root)) {
    // Done in the body because the base is constructed before root_, so the tree to point at does
    // not exist earlier.
    static_cast<MessageValue&>(*this) = MessageValue(&root_);
}

MessageValue ServerMessage::common(Common which) const {
    static constexpr std::string_view kKeys[kCommonCount] = {"ActionId", "ret", "ACT"};
    const unsigned bit = 1u << which;
    if (!(looked_ & bit)) {
        common_[which] = (*this)[kKeys[which]];
        // Set for an absent member too, so a miss is not searched again.
        looked_ |= bit;
    }
    return common_[which];
}

std::shared_ptr<const ServerMessage> ServerMessage::decode(std::string_view text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return nullptr;  // also what a parse error gives: discarded
    return std::make_shared<const ServerMessage>(std::move(root));
}

}  // namespace harbor
