#include "app/MessageEntries.h"

#include <algorithm>
#include <string>

#include "host/Log.h"

namespace harbor {

namespace {

void logSkipped(std::string_view where, const std::string& key, std::string_view why) {
    host::log(std::string(where) + ": \"" + key + "\" skipped, " + std::string(why));
}

// Calls fn(key, key text, value) for the members of an object block whose key is a whole number; logs the
// others.
template <class Fn>
void forEachIdMember(const MessageValue& block, std::string_view where, Fn&& fn) {
    if (!block.present()) return;
    if (!block.isObject()) {
        host::log(std::string(where) + ": not an object, skipped");
        return;
    }
    for (auto it = block.raw()->begin(); it != block.raw()->end(); ++it) {
        std::optional<int> key = numericKey(it.key());
        if (!key) {
            logSkipped(where, it.key(), "its key is not an id");
            continue;
        }
        fn(*key, it.key(), MessageValue(&it.value()));
    }
}

}  // namespace

std::vector<NumberEntry> numberEntries(const MessageValue& block, std::string_view where) {
    std::vector<NumberEntry> out;
    forEachIdMember(block, where, [&](int key, const std::string& text, const MessageValue& value) {
        if (std::optional<double> number = value.toNumber())
            out.push_back({key, *number});
        else
            logSkipped(where, text, "its value is not a number");
    });
    std::ranges::stable_sort(out, {}, &NumberEntry::key);
    return out;
}

std::vector<std::pair<int, MessageValue>> objectEntries(const MessageValue& block, std::string_view where) {
    std::vector<std::pair<int, MessageValue>> out;
    forEachIdMember(block, where, [&](int key, const std::string& text, const MessageValue& value) {
        if (value.isObject())
            out.emplace_back(key, value);
        else if (value.present())
            logSkipped(where, text, "its value is not an object");
    });
    std::ranges::stable_sort(out, {}, &std::pair<int, MessageValue>::first);
    return out;
}

}  // namespace harbor
