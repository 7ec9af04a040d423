/*
 * Reads single JSON values with checks on type and range, answering with an empty optional or an
 * absent view instead of throwing. The as readers accept only the JSON type itself, while the to
 * readers first try to parse a string as a number; both end in wholeNumber when an integer is
 * wanted. Lookups return further views into the same JSON tree, so they can be chained through
 * missing members. The two key parsers at the end work on plain text, and numericEntries and
 * toInt64 build on them.
 */
#include "app/MessageValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace harbor {

namespace {

// Accepts a double only when the cast to Int is exact and defined: 12.0 gives 12, while 12.5,
// infinity and NaN give none.
template <typename Int>
std::optional<Int> wholeNumber(double d) {
    // The bounds as doubles: min is exact, max + 1 is the first value out of range.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // Negating min gives 2147483648 for int and 2 to the 63rd for int64_t, both exact as doubles.
    // The int64_t max itself would round up to that same value, so the test must be "at or above
    // hi", not "above max".
    constexpr double hi = -lo;
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d >= hi) return std::nullopt;
    return static_cast<Int>(d);
}

template <typename Int>
std::optional<Int> wholeNumber(const nlohmann::json* v) {
    if (!v) return std::nullopt;
    // Must come before the signed test: the JSON library's is_number_integer is true for unsigned
    // values as well, and reading one above the int64_t range as signed would give a wrong number.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (v->is_number_integer()) {
        auto i = v->get<int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return std::nullopt;
        return static_cast<Int>(i);
    }
    if (v->is_number_float()) return wholeNumber<Int>(v->get<double>());
    return std::nullopt;
}

// A decimal number written as text: an optional '-', digits, an optional fraction and exponent.
std::optional<double> numberInText(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text must be used up, so "12a", " 12" and "+12" give none. The finite test is
    // needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

size_t MessageValue::size() const {
    return isArray() || isObject() ? value_->size() : 0;
}

MessageValue MessageValue::operator[](std::string_view key) const {
    if (!isObject()) return MessageValue();
    // Looked up with find because the library's const operator[] requires the key to exist.
    auto it = value_->find(key);
    return it == value_->end() ? MessageValue() : MessageValue(&*it);
}

MessageValue MessageValue::at(size_t index) const {
    // The bounds test has to come first, since the library's const index access doesn't check the
    // range.
    if (!isArray() || index >= value_->size()) return MessageValue();
    return MessageValue(&(*value_)[index]);
}

std::optional<int> MessageValue::asInt() const {
    return wholeNumber<int>(value_);
}
std::optional<int64_t> MessageValue::asInt64() const {
    return wholeNumber<int64_t>(value_);
}

std::optional<double> MessageValue::asNumber() const {
    if (!value_ || !value_->is_number()) return std::nullopt;
    return value_->get<double>();
}

std::optional<double> MessageValue::toNumber() const {
    if (value_ && value_->is_string()) return numberInText(value_->get_ref<const std::string&>());
    return asNumber();
}

template <typename Int>
std::optional<Int> MessageValue::toWhole() const {
    if (value_ && value_->is_string()) {
        // Goes through a double, so "12.0" and "1e3" count as 12 and 1000, while "12.5" gives
        // none.
        std::optional<double> d = numberInText(value_->get_ref<const std::string&>());
        return d ? wholeNumber<Int>(*d) : std::nullopt;
    }
    return wholeNumber<Int>(value_);
}

std::optional<int> MessageValue::toInt() const {
    return toWhole<int>();
}
// Ids in text are read digit by digit first, so that they stay exact beyond what a double holds.
std::optional<int64_t> MessageValue::toInt64() const {
    // "9007199254740993" comes back exact this way; read as a double it would end in 2.
    if (value_ && value_->is_string())
        if (std::optional<int64_t> id = numericId(value_->get_ref<const std::string&>())) return id;
    return toWhole<int64_t>();
}

std::optional<std::string> MessageValue::asText() const {
    if (!value_ || !value_->is_string()) return std::nullopt;
    return value_->get_ref<const std::string&>();
}

std::optional<bool> MessageValue::asBool() const {
    if (!value_ || !value_->is_boolean()) return std::nullopt;
    return value_->get<bool>();
}

std::optional<MessageValue> MessageValue::getObject(std::string_view key) const {
    MessageValue v = (*this)[key];
    if (!v.isObject()) return std::nullopt;
    return v;
}

std::optional<MessageValue> MessageValue::getArray(std::string_view key) const {
    MessageValue v = (*this)[key];
    if (!v.isArray()) return std::nullopt;
    return v;
}

std::vector<MessageValue> MessageValue::elements() const {
    std::vector<MessageValue> out;
    if (!isArray()) return out;
    out.reserve(value_->size());
    for (const auto& e : *value_) out.emplace_back(&e);
    return out;
}

std::vector<std::pair<int, MessageValue>> MessageValue::numericEntries() const {
    std::vector<std::pair<int, MessageValue>> out;
    if (!isObject()) return out;
    out.reserve(value_->size());
    // Both "01" and "1" become key 1, and both entries are kept.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        if (auto k = numericKey(it.key())) out.emplace_back(*k, MessageValue(&it.value()));
    // Stable, as "01" and "1" must stay in text order. A push's block is a handful of entries:
    // sorted in place, without the buffer of a merge sort; a snapshot's thousands by merging.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (out.size() > 32) {
        std::stable_sort(out.begin(), out.end(), byKey);
        return out;
    }
    // Insertion sort: an entry smaller than its left neighbour is lifted out, larger ones move one
    // place right, and it goes into the gap. Keys 2, 10, 5 become 2, 5, 10. The strict comparison
    // stops at an equal key, which keeps duplicates in their order.
    for (size_t i = 1; i < out.size(); ++i) {
        if (!byKey(out[i], out[i - 1])) continue;
        auto entry = out[i];
        size_t j = i;
        for (; j > 0 && byKey(entry, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = entry;
    }
    return out;
}

std::optional<int> numericKey(std::string_view key) {
    if (key.empty() || key == "-") return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Parsing stops at the first character that doesn't fit, so the end check rejects "12a" and
    // "12.0"; a number too large for an int sets the error code instead.
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> numericId(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that fails here gets a second try as a decimal: "12.0" stops at the point and then
    // passes as 12. "9223372036854775808" overflows here and is refused below as well, being the
    // first value out of range.
    if (ec == std::errc() && end == text.data() + text.size()) return value;
    // Digits beyond the 53 bits of a double are not exact here, so only the plain form above
    // carries a full 64-bit id.
    std::optional<double> d = numberInText(std::string(text));
    return d ? wholeNumber<int64_t>(*d) : std::nullopt;
}

}  // namespace harbor
