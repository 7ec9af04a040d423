/*
 * Changes a JSON text by parsing it, altering the tree in place and writing it back on one line.
 * mutate makes one to three rounds of mutateValue, and each round learns the tree's keys, lists
 * its values, picks one and applies one of twelve changes. The listed pointers point into the
 * tree, so they hold only until that change and are gathered anew for the next. The random
 * generator and the learned keys are shared by all rounds; reseeding restarts the generator but
 * keeps the keys.
 */
#include "fuzz/support/JsonMutator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fuzzing {

namespace {

using Json = JsonMutator::Json;

// Bounds that keep one change cheap and the text within what the writer handles without deep
// recursion.
constexpr size_t kMaxValues = 4096;
// Counts levels with the root as 1. nest and copyInto, the two changes that can add many levels at
// once, check against it before they touch the tree.
constexpr size_t kMaxDepth = 4000;
constexpr size_t kMaxKeys = 512;
constexpr size_t kMaxGrowth = 256;

const Json& edgeNumbers() {
    static const Json numbers = Json::array({0,
                                             -1,
                                             1,
                                             2,
                                             3,
                                             7,
                                             99,
                                             255,
                                             65536,
                                             std::numeric_limits<int32_t>::max(),
                                             static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1,
                                             std::numeric_limits<int32_t>::min(),
                                             static_cast<int64_t>(std::numeric_limits<int32_t>::min()) - 1,
                                             std::numeric_limits<int64_t>::max(),
                                             std::numeric_limits<int64_t>::min(),
                                             std::numeric_limits<uint64_t>::max(),
                                             9007199254740993.0,
                                             1e19,
                                             1e308,
                                             -1e308,
                                             1e-308,
                                             0.5,
                                             -0.5,
                                             2.9999999,
                                             -0.0});
    return numbers;
}

// Keys for code that reads member names as numbers: plain ones, 2147483648 just past a 32-bit int,
// twenty nines past 64 bits, and forms such as "1e3" or " 5" that number readers treat
// differently.
const std::vector<std::string>& numericKeys() {
    static const std::vector<std::string> keys = {
        "0",           "-1",  "1",   "2",  "3",  "99",   "101", "2147483647", "2147483648",
        "-2147483649", "007", "1e3", " 5", "+5", "0x10", "1.5", "",           "99999999999999999999"};
    return keys;
}

// The zero byte is built with a count because a plain "\0" literal would end at once and give an
// empty string.
const std::vector<std::string>& oddTexts() {
    static const std::vector<std::string> texts = {"",
                                                   "0",
                                                   "-0",
                                                   "1",
                                                   "-1",
                                                   "1e999",
                                                   "-1e999",
                                                   "nan",
                                                   "inf",
                                                   "null",
                                                   "true",
                                                   " 12",
                                                   "12 ",
                                                   "0x1F",
                                                   "2147483648",
                                                   "1.5",
                                                   "\xe5\x95\x86\xe4\xbc\x9a",
                                                   "#1#2",
                                                   "%d%s%n",
                                                   std::string(1, '\0'),
                                                   std::string(4096, 'x')};
    return texts;
}

// Uses its own stack instead of recursion, so a tree thousands of levels deep cannot exhaust the
// call stack. A scalar has depth 1, and {"a":[1]} has depth 3.
size_t depthOf(const Json& root) {
    size_t deepest = 0;
    std::vector<std::pair<const Json*, size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (value->is_structured())
            for (const Json& child : *value) stack.emplace_back(&child, depth + 1);
    }
    return deepest;
}

Json numberText(const Json& number) {
    return number.dump();
}

// A number one up or down, kept in its own kind where it fits (the edges of the whole numbers
// are where the readers must hold).
Json stepped(const Json& number, int by) {
    // Asked first because is_number_integer is also true for unsigned values. Stepping an unsigned
    // 0 down does not fit, so it falls through to the last line and becomes the float -1.0.
    if (number.is_number_unsigned()) {
        uint64_t out = 0;
        if (!__builtin_add_overflow(number.get<uint64_t>(), by, &out)) return out;
    } else if (number.is_number_integer()) {
        int64_t out = 0;
        if (!__builtin_add_overflow(number.get<int64_t>(), by, &out)) return out;
    }
    return number.get<double>() + by;
}

}  // namespace

// The last child is visited first, so in a tree with more values than the bound it is the early
// siblings that are left out. The root is pushed first and is always element 0, which mutateValue
// relies on.
std::vector<Json*> JsonMutator::valuesOf(Json& root) {
    std::vector<Json*> values;
    std::vector<Json*> stack{&root};
    while (!stack.empty() && values.size() < kMaxValues) {
        Json* value = stack.back();
        stack.pop_back();
        values.push_back(value);
        if (value->is_structured())
            for (Json& child : *value) stack.push_back(&child);
    }
    return values;
}

std::vector<Json*> JsonMutator::containersOf(Json& root, bool objects) {
    std::vector<Json*> out;
    for (Json* value : valuesOf(root))
        if (objects ? value->is_object() : value->is_array()) out.push_back(value);
    return out;
}

// Keeps distinct keys under 16 bytes until the store is full; after that, new keys are ignored.
// The walk is bounded too, so a huge text may teach only part of its keys.
void JsonMutator::learnKeys(const Json& root) {
    std::vector<const Json*> stack{&root};
    for (size_t seen = 0; !stack.empty() && seen < kMaxValues; ++seen) {
        const Json* value = stack.back();
        stack.pop_back();
        if (value->is_object())
            for (const auto& [key, child] : value->items()) {
                if (keys_.size() < kMaxKeys && key.size() < 16 &&
                    std::find(keys_.begin(), keys_.end(), key) == keys_.end())
                    keys_.push_back(key);
                stack.push_back(&child);
            }
        else if (value->is_array())
            for (const Json& child : *value) stack.push_back(&child);
    }
}

std::string JsonMutator::someKey() {
    // The empty check must come first: pick(0) would compute 0 - 1 on an unsigned count and index
    // far out of range.
    if (keys_.empty() || chance(20)) return numericKeys()[pick(numericKeys().size())];
    return keys_[pick(keys_.size())];
}

void JsonMutator::changeType(Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Either the digits as a string or a boolean, so 5 becomes "5" or true, and 0 becomes
            // "0" or false.
            value = chance(50) ? numberText(value) : Json(value != 0);
            break;
        case Json::value_t::string: {
            // Parsing without exceptions gives a discarded value for bad text, which is not a
            // number. So "12" becomes 12, while "abc" becomes its length, 3.
            Json parsed = Json::parse(value.get<std::string>(), nullptr, false);
            value = parsed.is_number() ? parsed : Json(value.get<std::string>().size());
            break;
        }
        case Json::value_t::boolean:
            value = value.get<bool>() ? 1 : 0;
            break;
        case Json::value_t::object: {
            Json list = Json::array();
            // The keys are dropped and the members keep their order: {"a":1,"b":2} becomes [1,2].
            // The array case below goes the other way and turns [5,7] into {"0":5,"1":7}.
            for (Json& member : value) list.push_back(std::move(member));
            value = std::move(list);
            break;
        }
        case Json::value_t::array: {
            Json object = Json::object();
            for (size_t i = 0; i < value.size(); ++i) object[std::to_string(i)] = std::move(value[i]);
            value = std::move(object);
            break;
        }
        default:
            value = chance(50) ? Json::object() : Json::array();
    }
}

void JsonMutator::edgeNumber(Json& value) {
    value = edgeNumbers()[pick(edgeNumbers().size())];
}

void JsonMutator::numericText(Json& value) {
    value = numberText(value.is_number() ? value : edgeNumbers()[pick(edgeNumbers().size())]);
}

void JsonMutator::nest(Json& root, Json& value) {
    // The depth of the whole tree stands in for the depth of the value, which errs on the low side
    // for room. With a tree of 3998 levels room is 2 and exactly one level is added; with less
    // room the value becomes null instead.
    const size_t room = kMaxDepth > depthOf(root) ? kMaxDepth - depthOf(root) : 0;
    if (room < 2) return makeNull(value);
    const size_t levels = 1 + pick(chance(70) ? std::min<size_t>(room - 1, 8) : room - 1);
    const bool asList = chance(50);
    const std::string key = someKey();
    // The value is moved out, wrapped from the inside outwards and put back in its place. With key
    // "a" and two levels, 5 becomes {"a":{"a":5}}.
    Json inner = std::move(value);
    for (size_t i = 0; i < levels; ++i) {
        Json outer = asList ? Json::array() : Json::object();
        if (asList)
            outer.push_back(std::move(inner));
        else
            outer[key] = std::move(inner);
        inner = std::move(outer);
    }
    value = std::move(inner);
}

void JsonMutator::numericKey(Json& root) {
    std::vector<Json*> objects = containersOf(root, true);
    // Empty objects go first, since pick needs a count of at least one.
    std::erase_if(objects, [](const Json* o) { return o->empty(); });
    if (objects.empty()) return;
    Json& object = *objects[pick(objects.size())];
    const size_t index = pick(object.size());
    std::string renamed = numericKeys()[pick(numericKeys().size())];
    // The object is rebuilt member by member so that the renamed one keeps its position.
    Json out = Json::object();
    size_t i = 0;
    for (auto& [key, child] : object.items()) {
        const bool chosen = i++ == index;
        // A key that is already a number moves by one now and then, so neighbouring records are hit.
        if (chosen && !key.empty() && key.size() < 16 &&
            key.find_first_not_of("0123456789") == std::string::npos && chance(30))
            renamed = std::to_string(std::stoll(key) + (chance(50) ? 1 : -1));
        // If the new name equals another member's key, the later of the two overwrites the earlier
        // and the object shrinks: renaming "1" to "2" in {"1":5,"2":6} leaves {"2":6}.
        out[chosen ? renamed : key] = std::move(child);
    }
    object = std::move(out);
}

void JsonMutator::removeOne(Json& root) {
    std::vector<Json*> containers;
    for (Json* value : valuesOf(root))
        if (value->is_structured() && !value->empty()) containers.push_back(value);
    if (containers.empty()) return;
    Json& container = *containers[pick(containers.size())];
    if (container.is_object()) {
        auto it = container.begin();
        std::advance(it, pick(container.size()));
        container.erase(it.key());
    } else {
        container.erase(pick(container.size()));
    }
}

void JsonMutator::copyInto(Json& root, const Json& value) {
    // The sum covers the worst case, the value hung below the deepest container, so the target
    // need not be known yet.
    if (depthOf(value) + depthOf(root) > kMaxDepth) return;
    // The value may lie inside the chosen target, or be the root itself, so it is copied before
    // the insertion can move it.
    Json copy = value;
    std::vector<Json*> containers;
    for (Json* v : valuesOf(root))
        if (v->is_structured()) containers.push_back(v);
    if (containers.empty()) return;
    Json& target = *containers[pick(containers.size())];
    if (target.is_object())
        target[someKey()] = std::move(copy);
    else
        target.push_back(std::move(copy));
}

void JsonMutator::growArray(Json& root) {
    std::vector<Json*> arrays = containersOf(root, false);
    std::erase_if(arrays, [](const Json* a) { return a->empty(); });
    if (arrays.empty()) return;
    Json& array = *arrays[pick(arrays.size())];
    // A copy, because push_back may reallocate the array and leave a reference to its element
    // dangling.
    const Json element = array[pick(array.size())];
    // Four times in five this adds one to four copies, otherwise one to 256.
    const size_t copies = 1 + pick(chance(80) ? 4 : kMaxGrowth);
    for (size_t i = 0; i < copies; ++i) array.push_back(element);
}

void JsonMutator::nudgeNumber(Json& value) {
    if (!value.is_number()) return edgeNumber(value);
    const double x = value.get<double>();
    switch (pick(3)) {
        case 0:
            value = stepped(value, chance(50) ? 1 : -1);
            break;
        case 1:
            // Goes through double, so a whole 5 comes back as the float -5.0.
            value = -x;
            break;
        default:
            // JSON has no infinity and the writer would put null, so 1e308, which overflows when
            // multiplied, stays as it is.
            value = std::isfinite(x * 1000) ? Json(x * 1000) : Json(x);
    }
}

void JsonMutator::oddText(Json& value) {
    value = oddTexts()[pick(oddTexts().size())];
}

void JsonMutator::mutateValue(Json& root) {
    learnKeys(root);
    std::vector<Json*> values = valuesOf(root);
    // The root stays an object most of the time: a message that is not one is dropped early.
    Json& value = values.size() > 1 && chance(95) ? *values[1 + pick(values.size() - 1)] : root;
    // Cases 5, 6 and 8 and the default ignore the value picked above and find their own place from
    // the root. Case 7 only draws its source from the list and finds the target itself.
    switch (pick(12)) {
        case 0:
            return makeNull(value);
        case 1:
            return changeType(value);
        case 2:
            return edgeNumber(value);
        case 3:
            return numericText(value);
        case 4:
            return nest(root, value);
        case 5:
            return numericKey(root);
        case 6:
            return removeOne(root);
        case 7:
            return copyInto(root, *values[pick(values.size())]);
        case 8:
            return growArray(root);
        case 9:
            return nudgeNumber(value);
        case 10:
            return oddText(value);
        default:
            // A member every message may carry, at the root: a result code or a key seen elsewhere.
            if (root.is_object()) {
                // Indexing adds the member as null when it is absent; edgeNumber then replaces
                // whatever is there.
                Json& member = root[chance(40) ? std::string("ret") : someKey()];
                edgeNumber(member);
            }
    }
}

std::optional<std::string> JsonMutator::mutate(std::string_view text) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    const size_t changes = 1 + pick(3);
    for (size_t i = 0; i < changes; ++i) mutateValue(root);
    // Without indentation the output has no raw line break, which a message script needs because
    // each message is one line. The replace handler writes a substitute for invalid UTF-8 where
    // the default would throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace fuzzing
