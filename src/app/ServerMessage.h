#pragma once
#include <memory>
#include <string_view>

#include "app/CommonEnum.h"
#include "app/MessageValue.h"

namespace harbor {

// One decoded reply or push: a JSON object that carries "ActionId"; replies carry "ret". Decoded
// once per delivery and shared, read-only, by every observer of the message. Read it through the
// MessageValue readers.
class ServerMessage : public MessageValue {
  public:
    // The decoded message, or nullptr when the text is not JSON or not a JSON object.
    static std::shared_ptr<const ServerMessage> decode(std::string_view text);

    explicit ServerMessage(nlohmann::json root);
    ServerMessage(const ServerMessage&) = delete;
    ServerMessage& operator=(const ServerMessage&) = delete;

    std::optional<int> actionId() const { return common(kActionId).asInt(); }
    // The result code "ret" of a reply.
    std::optional<int> ret() const { return common(kRet).asInt(); }
    // Whether "ret" is ServerReturn::Success.
    bool succeeded() const { return ret() == ServerReturn::Success; }
    // The action that caused a push ("ACT"): what the observers of the bag push read first.
    MessageValue causingAction() const { return common(kCausingAction); }
    const nlohmann::json& json() const { return root_; }

  private:
    // The members that nearly every observer of a message reads: looked up by the first that
    // asks, for all of them (the client reads its messages on one thread).
    enum Common { kActionId, kRet, kCausingAction, kCommonCount };
    MessageValue common(Common which) const;

    nlohmann::json root_;
    mutable MessageValue common_[kCommonCount];
    mutable unsigned looked_ = 0;
};

}  // namespace harbor
