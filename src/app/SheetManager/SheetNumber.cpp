#include "app/SheetManager/SheetNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace harbor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the shape -?(digits)(.digits)? with at least one digit; reports where the point is
// (npos for none).
bool hasNumberShape(std::string_view text, size_t& point) {
    point = std::string_view::npos;
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    bool digit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            return false;
        }
    }
    return digit;
}

// Most cells are short plain integers: read them without the general parser.
bool readShortInteger(std::string_view text, int64_t& value) {
    bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 15) return false;
    int64_t v = 0;
    for (char c : digits) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace

std::optional<double> parseSheetNumber(std::string_view text) {
    int64_t whole = 0;
    if (readShortInteger(text, whole)) return static_cast<double>(whole);
    size_t point = 0;
    if (!hasNumberShape(text, point)) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseSheetWholeNumber(std::string_view text) {
    int64_t whole = 0;
    if (!readShortInteger(text, whole)) {
        auto number = parseSheetNumber(text);
        if (!number || std::trunc(*number) != *number || std::fabs(*number) > 4.0e9) return std::nullopt;
        whole = static_cast<int64_t>(*number);
    }
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace harbor
