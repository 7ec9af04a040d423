/*
 * Connects server messages to the handlers of their owners through the host's event dispatcher,
 * with the action number's decimal text as the event name. add wraps the handler, registers it and
 * records the listener id in the owner, which is what remove and the owner's destructor later work
 * from. dispatch sends a pointer to the message event, which the wrapper unpacks before calling
 * the handler.
 */
#include "app/ObserverRegistry.h"

#include <any>
#include <exception>

#include "app/AssertionFailure.h"
#include "host/Log.h"

namespace harbor {

namespace {

void logFailure(int actionId, const std::string& sender, std::string_view what) {
    host::log("Net observer failed, action = " + std::to_string(actionId) + ", sender = " + sender + ": " +
              std::string(what));
}

}  // namespace

std::string messageEventName(int actionId) {
    return std::to_string(actionId);
}

void ObserverRegistry::add(ObserverOwner* owner, NetHandler handler, int actionId) {
    HARBOR_ASSERT(owner != nullptr, "Net_Add_Observer without an owner");
    HARBOR_ASSERT(static_cast<bool>(handler), "Net_Add_Observer without a handler");
    std::string sender = owner->observerName();
    host::log("Net_Add_Observer action = " + std::to_string(actionId) + ", sender = " + sender);
    // The sender is captured as text, so logging a failure doesn't need the owner.
    auto callback = [handler = std::move(handler), actionId, sender](const host::EventCustom& event) {
        const MessageEvent* const* payload = event.data<const MessageEvent*>();
        if (!payload || !*payload || !(*payload)->message) return;
        // An exception ends here with a log line, so it doesn't travel out through the dispatcher.
        try {
            handler(**payload);
        } catch (const std::exception& e) {
            logFailure(actionId, sender, e.what());
        } catch (...) {
            logFailure(actionId, sender, "unknown error");
        }
    };
    host::ListenerId id = host::EventDispatcher::getInstance().addCustomEventListener(
        messageEventName(actionId), std::move(callback), kPriority);
    // The id must be recorded, or neither remove nor the destructor could drop this listener.
    if (!owner->_listenerTable) owner->_listenerTable.emplace();
    owner->_listenerTable->push_back(id);
}

void ObserverRegistry::remove(ObserverOwner* owner) {
    if (!owner) return;
    host::log("Net_Remove_Observer, sender = " + owner->observerName());
    if (!owner->_listenerTable) return;
    auto& dispatcher = host::EventDispatcher::getInstance();
    for (host::ListenerId id : *owner->_listenerTable) dispatcher.removeEventListener(id);
    // Clearing the table brings the owner's count back to 0 and keeps its destructor from removing
    // the same ids again; a later add creates a new one.
    owner->_listenerTable.reset();
}

// By the number: the event's name is its decimal text, which the dispatcher knows it by.
void ObserverRegistry::dispatch(const MessageEvent& event) {
    // Holds a const MessageEvent*, exactly the type the wrapper in add asks for. Only the pointer
    // is stored, so the event must stay alive while handlers use it.
    std::any payload = &event;
    host::EventDispatcher::getInstance().dispatchCustomEvent(int64_t{event.actionId}, &payload);
}

size_t ObserverRegistry::observerCount(int actionId) {
    return host::EventDispatcher::getInstance().listenerCount(int64_t{actionId});
}

void dispatchChangeChatNotice() {
    host::EventDispatcher::getInstance().dispatchCustomEvent(std::string(kChangeChatNoticeEvent));
}

}  // namespace harbor
