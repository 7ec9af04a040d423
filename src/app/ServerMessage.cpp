#include "app/ServerMessage.h"

namespace harbor {

ServerMessage::ServerMessage(nlohmann::json root) : root_(std::move(root)) {
    static_cast<MessageValue&>(*this) = MessageValue(&root_);
    actionId_ = (*this)["ActionId"];
    ret_ = (*this)["ret"];
    causingAction_ = (*this)["ACT"];
}

std::shared_ptr<const ServerMessage> ServerMessage::decode(std::string_view text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return nullptr;  // also what a parse error gives: discarded
    return std::make_shared<const ServerMessage>(std::move(root));
}

}  // namespace harbor
