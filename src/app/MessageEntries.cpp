/*
 * Turns blocks of server messages into typed lists, so that callers receive checked entries and
 * bad ones end up in the log. The readers of id-keyed blocks share one walk, forEachIdMember,
 * which checks the block and parses the keys; the callback they pass in checks the value and
 * collects it, and a sort by key follows. The pair, id list and object list readers look at the
 * message directly. The MessageValue results are views into the message and must not outlive it.
 */
#include "app/MessageEntries.h"

#include <algorithm>
#include <string>

#include "host/Log.h"

namespace harbor {

namespace {

void logSkipped(std::string_view where, const std::string& key, std::string_view why) {
    host::log(std::string(where) + ": \"" + key + "\" skipped, " + std::string(why));
}

// The unnamed pointer is never read: its type alone picks the overload, so that forEachIdMember
// can choose the parser from its Key parameter, int or int64_t.
std::optional<int> parseKey(std::string_view text, int*) {
    return numericKey(text);
}
std::optional<int64_t> parseKey(std::string_view text, int64_t*) {
    return numericId(text);
}

// Calls fn(key, key text, value) for the members of an object block whose key is a whole number; logs the
// others.
template <class Key = int, class Fn>
void forEachIdMember(const MessageValue& block, std::string_view where, Fn&& fn) {
    // An absent or null block is ordinary and ends the walk without a log line; only a block of a
    // wrong type is reported.
    if (!block.present()) return;
    if (!block.isObject()) {
        host::log(std::string(where) + ": not an object, skipped");
        return;
    }
    for (auto it = block.raw()->begin(); it != block.raw()->end(); ++it) {
        // The null pointer is cast only to select the parseKey overload for Key.
        std::optional<Key> key = parseKey(it.key(), static_cast<Key*>(nullptr));
        if (!key) {
            logSkipped(where, it.key(), "its key is not an id");
            // One bad key costs only its own entry; the members after it are still read.
            continue;
        }
        // The view points at the member inside the message, with no copy made, so it is valid only
        // as long as the message.
        fn(*key, it.key(), MessageValue(&it.value()));
    }
}

// The members of an id-keyed block whose value `read` accepts, in ascending key order.
template <class Entry, class Read>
std::vector<Entry> entriesOf(const MessageValue& block, std::string_view where, Read read,
                             std::string_view why) {
    std::vector<Entry> out;
    // The read argument is a pointer to a MessageValue member such as toInt, called on each value.
    // With toInt, {"2": "40", "x": 1, "3": 1.5} gives only {2, 40}: "x" fails as a key in the
    // walk, and 1.5 fails here.
    forEachIdMember(block, where, [&](int key, const std::string& text, const MessageValue& value) {
        if (auto read_value = (value.*read)())
            out.push_back({key, *read_value});
        else
            logSkipped(where, text, why);
    });
    // Members come in the order of the JSON object, where as text "10" stands before "2"; sorting
    // by number puts 2 first. The sort is stable because "01" and "1" both parse to 1, and such
    // duplicates are both kept in the order they were met.
    std::ranges::stable_sort(out, {}, &Entry::key);
    return out;
}

// Reads both members before judging either, so a message lacking one or both gives a single log
// line. With toInt, "GID": "12" and "NUM": 3 give {12, 3}, as numeric text is accepted for the id
// and the value alike.
template <class Entry, class Read>
std::optional<Entry> pairOf(const MessageValue& message, std::string_view idKey, std::string_view valueKey,
                            std::string_view where, Read read) {
    std::optional<int> id = message[idKey].toInt();
    auto value = (message[valueKey].*read)();
    if (id && value) return Entry{*id, *value};
    host::log(std::string(where) + ": no \"" + std::string(idKey) + "\" with \"" + std::string(valueKey) +
              "\", skipped");
    return std::nullopt;
}

}  // namespace

std::vector<NumberEntry> numberEntries(const MessageValue& block, std::string_view where) {
    return entriesOf<NumberEntry>(block, where, &MessageValue::toNumber, "its value is not a number");
}

std::vector<IdEntry> idEntries(const MessageValue& block, std::string_view where) {
    return entriesOf<IdEntry>(block, where, &MessageValue::toInt, "its value is not a whole number");
}

std::optional<NumberEntry> numberPair(const MessageValue& message, std::string_view idKey,
                                      std::string_view valueKey, std::string_view where) {
    return pairOf<NumberEntry>(message, idKey, valueKey, where, &MessageValue::toNumber);
}

std::optional<IdEntry> idPair(const MessageValue& message, std::string_view idKey, std::string_view valueKey,
                              std::string_view where) {
    return pairOf<IdEntry>(message, idKey, valueKey, where, &MessageValue::toInt);
}

std::vector<int> idList(const MessageValue& block, std::string_view where) {
    std::vector<int> out;
    // Absent, wrongly typed and empty blocks all return an empty list, so a caller can't tell them
    // apart by the result.
    if (!block.present()) return out;
    if (!block.isArray()) {
        host::log(std::string(where) + ": not an array, skipped");
        return out;
    }
    for (const MessageValue& element : block.elements()) {
        // Numeric text counts too: [12, "40", 1.5] gives 12 and 40, and logs the 1.5. Duplicates
        // stay in.
        if (std::optional<int> number = element.toInt())
            out.push_back(*number);
        else
            host::log(std::string(where) + ": an element that is not a whole number skipped");
    }
    return out;
}

namespace {
// The id-keyed entries whose value is a container of one kind; a null value is skipped silently.
std::vector<std::pair<int, MessageValue>> containerEntries(const MessageValue& block, std::string_view where,
                                                           bool (MessageValue::*isKind)() const,
                                                           std::string_view notKind) {
    std::vector<std::pair<int, MessageValue>> out;
    forEachIdMember(block, where, [&](int key, const std::string& text, const MessageValue& value) {
        // The kind test is already false for a null value, so the presence check below serves only
        // to keep nulls out of the log.
        if ((value.*isKind)())
            out.emplace_back(key, value);
        else if (value.present())
            logSkipped(where, text, notKind);
    });
    // Compares the keys alone, as MessageValue has no order of its own; equal keys keep the order
    // they were met in.
    std::ranges::stable_sort(out, {}, &std::pair<int, MessageValue>::first);
    return out;
}
}  // namespace

std::vector<std::pair<int, MessageValue>> objectEntries(const MessageValue& block, std::string_view where) {
    return containerEntries(block, where, &MessageValue::isObject, "its value is not an object");
}

std::vector<std::pair<int, MessageValue>> arrayEntries(const MessageValue& block, std::string_view where) {
    return containerEntries(block, where, &MessageValue::isArray, "its value is not a list");
}

std::vector<std::pair<int64_t, MessageValue>> listEntriesById(const MessageValue& block,
                                                              std::string_view where) {
    std::vector<std::pair<int64_t, MessageValue>> out;
    // The explicit int64_t makes the walk parse keys with numericId, so ids too large for an int
    // are kept. That parser also accepts a key such as "12.0", which numericKey refuses.
    forEachIdMember<int64_t>(block, where,
                             [&](int64_t key, const std::string& text, const MessageValue& value) {
                                 if (value.isArray())
                                     out.emplace_back(key, value);
                                 else if (value.present())
                                     logSkipped(where, text, "its value is not a list");
                             });
    std::ranges::stable_sort(out, {}, &std::pair<int64_t, MessageValue>::first);
    return out;
}

std::optional<std::vector<MessageValue>> objectElements(const MessageValue& list, std::string_view where) {
    if (!list.present()) return std::nullopt;
    if (!list.isArray()) {
        host::log(std::string(where) + ": not a list, skipped");
        return std::nullopt;
    }
    // From here on the result is a list even when nothing is accepted: an empty array gives an
    // empty list, which a caller can tell from none and take as a real replacement.
    std::vector<MessageValue> out;
    for (size_t i = 0; i < list.size(); ++i) {
        // Reached by index so that the log can name the position, counted from 0. A null element
        // becomes an absent view, fails the object test and is logged.
        MessageValue element = list.at(i);
        if (element.isObject())
            out.push_back(element);
        else
            host::log(std::string(where) + ": element " + std::to_string(i) +
                      " skipped, it is not an object");
    }
    return out;
}

}  // namespace harbor
