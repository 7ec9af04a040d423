#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harbor {

// A read-only view of one value inside a decoded server message. Every reader answers "absent"
// (nullopt, or an absent view) for a missing key, a null, a wrong type or an index out of range,
// so a handler never throws on bad data. Valid while the message it came from lives.
class MessageValue {
  public:
    MessageValue() = default;
    explicit MessageValue(const nlohmann::json* value)
        : value_(value && !value->is_null() ? value : nullptr) {}

    // Present: there is a value and it is not null.
    bool present() const { return value_ != nullptr; }
    explicit operator bool() const { return present(); }
    bool isObject() const { return value_ && value_->is_object(); }
    bool isArray() const { return value_ && value_->is_array(); }
    // Elements of an array or entries of an object; 0 for anything else.
    size_t size() const;

    // The member `key` of an object, the element `index` (from 0) of an array.
    MessageValue operator[](std::string_view key) const;
    MessageValue at(size_t index) const;

    // This value as a whole number in range (a whole floating value counts), any number, a text,
    // a JSON boolean.
    std::optional<int> asInt() const;
    std::optional<int64_t> asInt64() const;
    std::optional<double> asNumber() const;
    std::optional<std::string> asText() const;
    std::optional<bool> asBool() const;
    // As asNumber and asInt, but a text holding a decimal number ("12", "-3.5") counts as that
    // number too: the server sends some numbers as text.
    std::optional<double> toNumber() const;
    std::optional<int> toInt() const;
    // An id of the server (user, union, red packet): a whole number, or text holding one, kept
    // exact to 64 bits.
    std::optional<int64_t> toInt64() const;

    // Readers of a member.
    std::optional<int> getInt(std::string_view key) const { return (*this)[key].asInt(); }
    std::optional<int64_t> getInt64(std::string_view key) const { return (*this)[key].asInt64(); }
    std::optional<double> getNumber(std::string_view key) const { return (*this)[key].asNumber(); }
    std::optional<std::string> getText(std::string_view key) const { return (*this)[key].asText(); }
    std::optional<bool> getBool(std::string_view key) const { return (*this)[key].asBool(); }
    std::optional<MessageValue> getObject(std::string_view key) const;
    std::optional<MessageValue> getArray(std::string_view key) const;

    // The elements of an array; empty for anything else.
    std::vector<MessageValue> elements() const;
    // The entries of an object whose keys are whole numbers as text ("101"), keys turned into
    // numbers, in ascending key order. Other keys are left out; empty for anything but an object.
    std::vector<std::pair<int, MessageValue>> numericEntries() const;

    // The underlying value, nullptr when absent.
    const nlohmann::json* raw() const { return value_; }

  private:
    template <typename Int>
    std::optional<Int> toWhole() const;

    const nlohmann::json* value_ = nullptr;
};

// "101" -> 101; nullopt for anything but an optional '-' and decimal digits that fit an int.
std::optional<int> numericKey(std::string_view key);
// The same for ids written as text ("90000000001"), 64 bits wide; a whole decimal ("12.0") counts.
std::optional<int64_t> numericId(std::string_view text);

}  // namespace harbor
