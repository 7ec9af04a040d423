#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/MessageValue.h"

namespace harbor {

// Readers of the id-keyed blocks of server messages ({"101": 2.5, "2": 40}). A block that is
// absent or null is skipped as a whole, silently; a block of another type and every entry that
// does not fit are written to the log under `where` and left out, so the valid entries still
// apply.

struct NumberEntry {
    int key = 0;
    double value = 0;
};

// The entries whose key is a whole number and whose value a number (or numeric text), in
// ascending key order.
std::vector<NumberEntry> numberEntries(const MessageValue& block, std::string_view where);

struct IdEntry {
    int key = 0;
    int value = 0;
};

// As numberEntries, for blocks whose values are ids or other whole numbers.
std::vector<IdEntry> idEntries(const MessageValue& block, std::string_view where);

// Two members of a message read as an id and its value ("GID" and "NUM"); none, logged under
// `where`, when either is missing or is not a number (a whole one for the id, and for the value
// of an IdEntry).
std::optional<NumberEntry> numberPair(const MessageValue& message, std::string_view idKey,
                                      std::string_view valueKey, std::string_view where);
std::optional<IdEntry> idPair(const MessageValue& message, std::string_view idKey, std::string_view valueKey,
                              std::string_view where);

// The whole-number elements of an array block ([12, 40]), in order; the other elements are logged
// and left out, and anything but an array is logged.
std::vector<int> idList(const MessageValue& block, std::string_view where);

// The entries whose key is a whole number and whose value an object, in ascending key order. A
// null value is skipped silently, as a block of its own.
std::vector<std::pair<int, MessageValue>> objectEntries(const MessageValue& block, std::string_view where);
// The same for values that are lists.
std::vector<std::pair<int, MessageValue>> arrayEntries(const MessageValue& block, std::string_view where);

// The entries whose key is a server id (64 bits, "90000000001") and whose value a list, in
// ascending id order. A null value is skipped silently.
std::vector<std::pair<int64_t, MessageValue>> listEntriesById(const MessageValue& block,
                                                              std::string_view where);

// The elements of a list block that are objects, in list order; every other element (a null
// one too) is logged and left out. None for a block that is absent or null (silently) or of
// another type (logged), so that a caller replacing a list keeps the old one.
std::optional<std::vector<MessageValue>> objectElements(const MessageValue& list, std::string_view where);

// The records a list block holds, in list order: `read(element, where)` gives a record or none
// (having logged why) for each object element. None as objectElements gives none.
template <class Record, class Reader>
std::optional<std::vector<Record>> readRecords(const MessageValue& list, std::string_view where,
                                               Reader read) {
    std::optional<std::vector<MessageValue>> elements = objectElements(list, where);
    if (!elements) return std::nullopt;
    std::vector<Record> out;
    for (const MessageValue& element : *elements)
        if (std::optional<Record> record = read(element, where)) out.push_back(std::move(*record));
    return out;
}

}  // namespace harbor
