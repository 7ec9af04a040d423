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

// The digits of a cell of 1 to 8 bytes held in the low bytes of `word`, checked and combined at
// once, without a branch per byte; false when a byte is not a digit.
inline bool plainDigitsOfWord(uint64_t word, size_t size, int& value) {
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

// As readPlainDigits for a cell of 1 to 8 bytes at `text` with at least 8 readable bytes from there.
inline bool readPlainDigits8(const char* text, size_t size, int& value) {
    uint64_t word;
    std::memcpy(&word, text, 8);
    return plainDigitsOfWord(word, size, value);
}

// A cell of 2 to 8 bytes at `text` (8 readable) of digits with one point among them ("0.5",
// ".5", "5."), read to the same value as parseSheetNumber gives; false for anything else.
inline bool readPlainDecimal8(const char* text, size_t size, double& value) {
    constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    if (size < 2) return false;
    uint64_t word;
    std::memcpy(&word, text, 8);
    // The first point: a zero byte after the exclusive or, found by the borrow it makes; bytes
    // past the cell are left out.
    const uint64_t x = word ^ 0x2E2E2E2E2E2E2E2EULL;
    uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
    if (size < 8) zero &= (uint64_t{1} << (size * 8)) - 1;
    if (zero == 0) return false;
    const unsigned point = static_cast<unsigned>(__builtin_ctzll(zero)) / 8;
    // The bytes after the point one byte down, over it.
    const uint64_t before = point ? ~uint64_t{0} >> (64 - 8 * point) : 0;
    int digits;
    if (!plainDigitsOfWord((word & before) | ((word >> 8) & ~before), size - 1, digits)) return false;
    value = static_cast<double>(digits) / kScale[size - 1 - point];
    return true;
}

}  // namespace harbor
