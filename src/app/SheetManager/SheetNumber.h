#pragma once
#include <cstdint>
#include <cstring>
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

// As above for a cell of 1 to 8 bytes at `text` with at least 8 readable bytes from there: the
// digits are checked and combined a word at a time, without a branch per byte.
inline bool readPlainDigits8(const char* text, size_t size, int& value) {
    uint64_t word;
    std::memcpy(&word, text, 8);
    // Each byte to its digit, the cell to the top bytes and zero digits in front of it. A byte
    // below '0' borrows from the bytes above it, but itself wraps to a value with the high bit set.
    word = (word - 0x3030303030303030ULL) << (static_cast<unsigned>(8 - size) * 8);
    // Every byte 0 to 9: neither it nor it plus 0x76 has the high bit set.
    if ((word | (word + 0x7676767676767676ULL)) & 0x8080808080808080ULL) return false;
    word = word * 2561 >> 8;
    word = (word & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
    value = static_cast<int>((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32);
    return true;
}

}  // namespace harbor
