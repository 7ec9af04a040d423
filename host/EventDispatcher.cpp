#include "host/EventDispatcher.h"

#include <algorithm>

namespace host {

EventDispatcher& EventDispatcher::getInstance() {
    static EventDispatcher instance;
    return instance;
}

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, Callback callback, int priority) {
    auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, name, std::move(callback)});
    auto& list = byName_[name];
    // Keep the list sorted by priority; equal priorities stay in registration order.
    auto pos = std::upper_bound(list.begin(), list.end(), priority,
                                [](int p, const std::shared_ptr<Entry>& e) { return p < e->priority; });
    list.insert(pos, entry);
    byId_[entry->id] = entry;
    return entry->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    std::shared_ptr<Entry> entry = it->second;
    byId_.erase(it);
    entry->alive = false;
    auto listIt = byName_.find(entry->name);
    if (listIt == byName_.end()) return;
    auto& list = listIt->second;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (list.empty()) byName_.erase(listIt);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto listIt = byName_.find(name);
    if (listIt == byName_.end()) return;
    for (auto& e : listIt->second) {
        e->alive = false;
        byId_.erase(e->id);
    }
    byName_.erase(listIt);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [id, e] : byId_) e->alive = false;
    byId_.clear();
    byName_.clear();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::any* userData) {
    auto listIt = byName_.find(name);
    if (listIt == byName_.end()) return;
    // The listeners as they stand now: later additions wait for the next event.
    std::vector<std::shared_ptr<Entry>> snapshot = listIt->second;
    EventCustom event(name, userData);
    for (const auto& entry : snapshot) {
        if (!entry->alive) continue;
        entry->callback(event);
    }
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second.size();
}

}  // namespace host
