#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One named field of a request: a signed 32-bit integer or a text.
struct RequestField {
    enum class Kind { Int32, String };
    std::string key;
    Kind kind = Kind::Int32;
    int32_t intValue = 0;
    std::string textValue;

    bool operator==(const RequestField&) const = default;
};

// A request as the writer built it: fields in write order.
struct Request {
    std::vector<RequestField> fields;

    const RequestField* find(const std::string& key) const;
    // The value of "ActionId", or 0 when absent.
    int32_t actionId() const;
    // The fields as a JSON array of [name, value] pairs (numbers for Int32, strings for String).
    std::string toJson() const;
    // The fields as one compact JSON object, keys in write order: the server wire's payload.
    std::string toWireJson() const;
};

}  // namespace host
