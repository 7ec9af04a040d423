#pragma once
#include <optional>
#include <string_view>

namespace harbor {

// Number cells of the table files: an optional minus sign, digits, an optional fraction; nothing
// else (no exponent, no sign '+', no hex, no inf/nan). Parsed the same under every locale.

// The value of a number cell, or none when the text is not a number.
std::optional<double> parseSheetNumber(std::string_view text);

// The value of a whole-number cell (an id, a level, a count, a key): none when the text is not a
// number, holds a fraction, or lies outside 32 bits. "12.0" is the whole number 12.
std::optional<int> parseSheetWholeNumber(std::string_view text);

// The common cell, up to 9 plain digits, read in line; false for anything else.
inline bool readPlainDigits(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        v = v * 10 + static_cast<int>(digit);
    }
    value = v;
    return true;
}

}  // namespace harbor
