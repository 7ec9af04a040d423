#include "app/SheetManager/SheetReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "app/AssertionFailure.h"
#include "host/Log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace harbor {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;
// Edges are written in runs of 8 and 16 past the last real one, so the bounds keep this spare.
constexpr size_t kSpare = 32;

// Bit i set when byte i of the 64 at `bytes` is a token byte.
inline uint64_t tokenMask64(const unsigned char* bytes) {
#if defined(__SSE2__)
    const __m128i above = _mm_set1_epi8(0x21);
    const __m128i del = _mm_set1_epi8(0x7F);
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        // Unsigned v > 0x20: max(v, 0x21) == v.
        __m128i token = _mm_andnot_si128(_mm_cmpeq_epi8(v, del), _mm_cmpeq_epi8(_mm_max_epu8(v, above), v));
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(token))) << (16 * part);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(!SheetReader::isSeparator(bytes[i])) << i;
    return mask;
#endif
}

// In line: without the popcnt instruction the library's popcount is a call.
inline size_t bitCount(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<size_t>((x * 0x0101010101010101ULL) >> 56);
}

// Appends the offsets of the set bits of `bits`, `at` being the offset of bit 0. Cells are a few
// bytes long, so a branch at every edge would be mispredicted all the time: the first 8 and 16
// are written whether or not they exist, and only the count says which do.
inline void appendEdges(uint32_t* out, size_t& count, uint32_t at, uint64_t bits) {
    if (bits == 0) return;
    const size_t n = bitCount(bits);
    uint32_t* o = out + count;
    // The top bit set keeps the count of trailing zeros defined, and free of a branch, in the
    // writes past the last edge, whose values do not matter.
    constexpr uint64_t kTop = uint64_t{1} << 63;
    for (int j = 0; j < 8; ++j) {
        o[j] = at + static_cast<uint32_t>(__builtin_ctzll(bits | kTop));
        bits &= bits - 1;
    }
    if (n > 8) {
        for (int j = 8; j < 16; ++j) {
            o[j] = at + static_cast<uint32_t>(__builtin_ctzll(bits | kTop));
            bits &= bits - 1;
        }
        for (int j = 16; bits; ++j) {
            o[j] = at + static_cast<uint32_t>(__builtin_ctzll(bits));
            bits &= bits - 1;
        }
    }
    count += n;
}

}  // namespace

SheetReader::SheetReader(std::string_view fileName, std::string_view text, int width, size_t tokenCount)
    : fileName_(fileName), text_(text), tokenCount_(tokenCount), row_(fileName, width) {
    // At most every other byte starts a token, plus the one cut by the block's end and the
    // unfinished row kept from the block before.
    const size_t capacity = std::min(kBlockBytes, text.size()) / 2 + 2 + static_cast<size_t>(width) + kSpare;
    starts_.reset(new uint32_t[capacity]);
    ends_.reset(new uint32_t[capacity]);
}

size_t SheetReader::countTokens(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t count = 0;
    uint64_t previous = 0;
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        const uint64_t token = tokenMask64(bytes + i);
        count += bitCount(token & ~((token << 1) | previous));
        previous = token >> 63;
    }
    for (bool inToken = previous != 0; i < size; ++i) {
        const bool tokenByte = !isSeparator(bytes[i]);
        count += tokenByte && !inToken;
        inToken = tokenByte;
    }
    return count;
}

bool SheetReader::refill() {
    const size_t size = text_.size();
    if (pos_ >= size) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());

    // The unfinished row moves to the front, its bounds from the new base.
    const size_t kept = found_ - used_;
    const size_t base = kept ? base_ + starts_[used_] : pos_;
    for (size_t k = 0; k < kept; ++k) {
        starts_[k] = static_cast<uint32_t>(base_ + starts_[used_ + k] - base);
        ends_[k] = static_cast<uint32_t>(base_ + ends_[used_ + k] - base);
    }
    base_ = base;

    const size_t end = std::min(size, pos_ + kBlockBytes);
    size_t starts = kept;
    size_t ends = kept;
    uint64_t previous = 0;  // whether the byte before the word is a token byte, in bit 0
    size_t i = pos_;
    auto word = [&](uint64_t token) {
        const uint64_t before = (token << 1) | previous;
        const auto at = static_cast<uint32_t>(i - base);
        appendEdges(starts_.get(), starts, at, token & ~before);
        appendEdges(ends_.get(), ends, at, ~token & before);
        previous = token >> 63;
    };
    for (; i + 64 <= end; i += 64) word(tokenMask64(bytes + i));
    if (i < end) {
        // The text's last bytes, padded with blanks: the last token ends with the text.
        unsigned char tail[64];
        std::memset(tail, ' ', sizeof tail);
        std::memcpy(tail, bytes + i, end - i);
        word(tokenMask64(tail));
        i = end;
    }
    // A token cut by the end of the block runs on to its own end.
    if (previous) {
        while (i < size && !isSeparator(bytes[i])) ++i;
        ends_[ends++] = static_cast<uint32_t>(i - base);
    }
    pos_ = i;
    found_ = ends;
    used_ = 0;
    return true;
}

void SheetReader::checkWidth() {
    if (tokenCount_ == kUncounted) tokenCount_ = countTokens(text_);
    const int width = row_.width();
    host::log("字段总数" + std::to_string(tokenCount_) + " 列数 = " + std::to_string(width));
    HARBOR_ASSERT(tokenCount_ % static_cast<size_t>(width) == 0, "读表错误");
}

}  // namespace harbor
