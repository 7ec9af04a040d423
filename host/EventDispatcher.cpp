/*
 * Listeners sit in one priority-sorted list per name, while the maps by id and by number lead to
 * the same entries and channels. Removal has two stages: an entry is first marked dead and
 * uncounted, then sweep() erases it once no dispatch is running. This lets a callback add, remove
 * or dispatch again while dispatch() walks the live list. Nothing here locks, so callers must keep
 * to one thread.
 */
#include "host/EventDispatcher.h"

#include <algorithm>
#include <charconv>

namespace host {

namespace {

// The number a name is the canonical decimal text of ("1004", "-3"; not "01", "+1" or "1.0").
bool numberOfName(const std::string& name, int64_t& number) {
    const char* end = name.data() + name.size();
    auto [at, ec] = std::from_chars(name.data(), end, number);
    // from_chars reads "01" as 1, so only the comparison with the number's own text rejects it.
    // Text beyond the range of int64_t fails through ec.
    return ec == std::errc() && at == end && std::to_string(number) == name;
}

}  // namespace

EventDispatcher& EventDispatcher::getInstance() {
    static EventDispatcher instance;
    return instance;
}

EventDispatcher::Channel* EventDispatcher::channelOf(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, Callback callback, int priority) {
    // Ids only grow, which is how dispatch() recognises listeners added after it began.
    auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, name, std::move(callback)});
    auto [it, created] = byName_.try_emplace(name);
    Channel& channel = it->second;
    if (created) {
        channel.name = name;
        // An unordered_map keeps its elements in place when it rehashes, so this pointer holds
        // until sweep() erases the channel.
        if (int64_t number = 0; numberOfName(name, number)) byNumber_[number] = &channel;
    }
    auto& list = channel.entries;
    // Keep the list sorted by priority; equal priorities stay in registration order.
    auto pos = std::upper_bound(list.begin(), list.end(), priority,
                                [](int p, const std::shared_ptr<Entry>& e) { return p < e->priority; });
    list.insert(pos, entry);
    ++channel.version;
    ++channel.alive;
    byId_[entry->id] = entry;
    return entry->id;
}

// Leaves the list untouched, so callers may be iterating over it. The count falls here and not in
// the sweep, which keeps listenerCount() right during a dispatch.
void EventDispatcher::drop(Entry& entry) {
    entry.alive = false;
    byId_.erase(entry.id);
    if (Channel* channel = channelOf(entry.name)) --channel->alive;
    swept_ = false;
}

// Takes the dead entries out of their lists, and the empty lists out of the maps.
void EventDispatcher::sweep() {
    // During a dispatch the entries and their channel must stay where they are; the outermost
    // dispatch calls this again as it ends. swept_ spares the walk over the names when nothing has
    // died.
    if (dispatching_ > 0 || swept_) return;
    for (auto it = byName_.begin(); it != byName_.end();) {
        auto& list = it->second.entries;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e->alive; }), list.end());
        if (!list.empty()) {
            ++it;
            continue;
        }
        // The number goes first, while the name it is worked out from still exists; left behind,
        // it would point at an erased channel.
        if (int64_t number = 0; numberOfName(it->first, number)) byNumber_.erase(number);
        it = byName_.erase(it);
    }
    swept_ = true;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    // Takes a share of the entry, since drop() erases the map element behind `it`.
    std::shared_ptr<Entry> entry = it->second;
    drop(*entry);
    sweep();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    Channel* channel = channelOf(name);
    if (!channel) return;
    // Entries that are already dead may still be listed during a dispatch, and dropping them again
    // would lower the count twice.
    for (auto& e : channel->entries)
        if (e->alive) drop(*e);
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [name, channel] : byName_) {
        for (auto& e : channel.entries) e->alive = false;
        channel.alive = 0;
    }
    byId_.clear();
    swept_ = false;
    sweep();
}

void EventDispatcher::dispatch(Channel& channel, const std::any* userData) {
    // Counts nested dispatches. The destructor lowers the count even when a callback throws, so
    // sweeping cannot stay blocked.
    struct Dispatching {
        EventDispatcher& d;
        explicit Dispatching(EventDispatcher& ed) : d(ed) { ++d.dispatching_; }
        ~Dispatching() {
            --d.dispatching_;
            d.sweep();
        }
    } dispatching(*this);
    // Listeners added from here on wait for the next event.
    const ListenerId newest = nextId_;
    EventCustom event(channel.name, userData);
    auto& list = channel.entries;
    for (size_t i = 0; i < list.size(); ++i) {
        // The list holds the entry until the sweep, so a plain pointer serves.
        Entry* entry = list[i].get();
        if (!entry->alive || entry->id >= newest) continue;
        // Say this entry is at index 2 and its callback adds a listener that sorts before it: the
        // entry moves to 3, and without the new search the next step would call it a second time.
        const uint64_t version = channel.version;
        entry->callback(event);
        // An addition may have moved this entry; nothing leaves the list during a dispatch.
        if (channel.version != version)
            i = static_cast<size_t>(
                std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; }) -
                list.begin());
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::any* userData) {
    if (Channel* channel = channelOf(name)) dispatch(*channel, userData);
}

void EventDispatcher::dispatchCustomEvent(int64_t number, const std::any* userData) {
    auto it = byNumber_.find(number);
    if (it != byNumber_.end()) dispatch(*it->second, userData);
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
    auto it = byName_.find(name);
    // A channel waiting for its sweep may hold only dead entries, so the count is taken from
    // `alive`, not from the list's size.
    return it == byName_.end() ? 0 : it->second.alive;
}

size_t EventDispatcher::listenerCount(int64_t number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? 0 : it->second->alive;
}

}  // namespace host
