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

// A decimal as read: its digits as one integer and how many of them follow the point.
struct Decimal {
    bool negative = false;
    int64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
};

// Checks the shape -?digits(.digits)? (at least one digit, ".5" and "5." allowed) and collects
// the digits while they fit exactly in a double.
bool scanDecimal(std::string_view text, Decimal& d) {
    size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            if (d.digitCount < 18) d.digits = d.digits * 10 + (c - '0');
            ++d.digitCount;
            d.fractionDigits += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return d.digitCount > 0;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

std::optional<double> parseSheetNumber(std::string_view text) {
    Decimal d;
    if (!scanDecimal(text, d)) return std::nullopt;
    // Up to 15 digits the integer and the power of ten are exact, so one division rounds
    // correctly; longer numbers go through the general parser.
    if (d.digitCount <= 15) {
        double value = static_cast<double>(d.digits) / kPowersOfTen[d.fractionDigits];
        return d.negative ? -value : value;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseSheetWholeNumber(std::string_view text) {
    Decimal d;
    if (!scanDecimal(text, d) || d.digitCount > 15) return std::nullopt;
    int64_t whole = d.digits;
    if (d.fractionDigits > 0) {
        // "12.0" is whole; "12.5" is not.
        const auto scale = static_cast<int64_t>(kPowersOfTen[d.fractionDigits]);
        if (whole % scale != 0) return std::nullopt;
        whole /= scale;
    }
    if (d.negative) whole = -whole;
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace harbor
