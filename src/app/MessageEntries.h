#pragma once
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

// The entries whose key is a whole number and whose value an object, in ascending key order. A
// null value is skipped silently, as a block of its own.
std::vector<std::pair<int, MessageValue>> objectEntries(const MessageValue& block, std::string_view where);

}  // namespace harbor
