#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

// A named event with an optional payload.
class EventCustom {
public:
    EventCustom(std::string name, const std::any* userData) : name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    const std::any* getUserData() const { return userData_; }
    // The payload as T, or nullptr when there is none or it is another type.
    template <typename T>
    const T* data() const {
        return userData_ ? std::any_cast<T>(userData_) : nullptr;
    }

private:
    std::string name_;
    const std::any* userData_;
};

using ListenerId = uint64_t;

// Custom events by name. Listeners of one name run by ascending priority, equal priorities in
// registration order. A listener removed during a dispatch is not called again, even later in
// that dispatch; a listener added during a dispatch first hears the next event of its name.
// Events named by a decimal number ("1004") can also be dispatched and counted by the number.
class EventDispatcher {
public:
    using Callback = std::function<void(const EventCustom&)>;

    static EventDispatcher& getInstance();

    ListenerId addCustomEventListener(const std::string& name, Callback callback, int priority = 1);
    void removeEventListener(ListenerId id);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    void dispatchCustomEvent(const std::string& name, const std::any* userData = nullptr);
    // The event named by the decimal text of `number`, found without making the text.
    void dispatchCustomEvent(int64_t number, const std::any* userData = nullptr);

    size_t listenerCount(const std::string& name) const;
    size_t listenerCount(int64_t number) const;
    size_t listenerCount() const { return byId_.size(); }

private:
    struct Entry {
        ListenerId id;
        int priority;
        std::string name;
        Callback callback;
        bool alive = true;
    };
    // The listeners of one name. A dispatch walks the list itself rather than a copy: removals
    // inside a dispatch only mark the entry and are swept when the outermost dispatch ends, and
    // `version` tells the walk that an addition moved the entries.
    struct Channel {
        std::string name;
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t version = 0;
        size_t alive = 0;
    };
    EventDispatcher() = default;
    Channel* channelOf(const std::string& name);
    void dispatch(Channel& channel, const std::any* userData);
    void drop(Entry& entry);
    void sweep();

    ListenerId nextId_ = 1;
    int dispatching_ = 0;
    bool swept_ = true;
    std::unordered_map<std::string, Channel> byName_;
    // The channels whose name is a decimal number, by the number.
    std::unordered_map<int64_t, Channel*> byNumber_;
    std::unordered_map<ListenerId, std::shared_ptr<Entry>> byId_;
};

}  // namespace host
