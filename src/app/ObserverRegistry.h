#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/ObserverOwner.h"
#include "app/ServerMessage.h"

namespace harbor {

// The payload of a message event, dispatched under the decimal text of the action id.
struct MessageEvent {
    int actionId = 0;
    std::string_view data;                         // the message text exactly as the host passed it
    std::shared_ptr<const ServerMessage> message;  // decoded once, shared by every observer
    const ServerMessage& msg() const { return *message; }
};

using NetHandler = std::function<void(const MessageEvent&)>;

// The server-message observers on the host's event dispatcher. All share priority 1, so one
// action's observers run in registration order; a removal inside a dispatch takes effect at once,
// an observer added inside a dispatch first hears the next message. Registering a handler twice
// runs it twice. A handler that throws is logged with its action id and the next one runs.
class ObserverRegistry {
  public:
    static constexpr int kPriority = 1;

    static void add(ObserverOwner* owner, NetHandler handler, int actionId);
    static void remove(ObserverOwner* owner);
    // Runs the observers of event.actionId with the event; returns when the last has returned.
    static void dispatch(const MessageEvent& event);
    static size_t observerCount(int actionId);
};

// The event name of an action: its decimal text ("1004").
std::string messageEventName(int actionId);

inline void Net_Add_Observer(ObserverOwner* owner, NetHandler handler, int actionId) {
    ObserverRegistry::add(owner, std::move(handler), actionId);
}

// A member handler of the owner: Net_Add_Observer(this, &BagManager::onSocketEvent, id).
template <class Owner>
void Net_Add_Observer(Owner* owner, void (Owner::*handler)(const MessageEvent&), int actionId) {
    ObserverRegistry::add(
        owner, [owner, handler](const MessageEvent& e) { (owner->*handler)(e); }, actionId);
}

inline void Net_Remove_Observer(ObserverOwner* owner) {
    ObserverRegistry::remove(owner);
}

// The chat notice event on the same dispatcher; its name is never a number, so message observers
// never hear it.
inline constexpr std::string_view kChangeChatNoticeEvent = "changeChatNotice_CustomEvent";
void dispatchChangeChatNotice();

}  // namespace harbor
