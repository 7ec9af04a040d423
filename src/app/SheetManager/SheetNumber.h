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

}  // namespace harbor
