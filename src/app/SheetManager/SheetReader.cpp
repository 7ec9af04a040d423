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

// Most machines that run the desktop build count bits and clear the lowest one in one
// instruction each, which the edge loop below does at every edge; the rest take the plain build.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define HARBOR_BIT_CLONES __attribute__((target_clones("default", "arch=x86-64-v3")))
#else
#define HARBOR_BIT_CLONES
#endif
// The helpers below go into each of those builds whole: left to itself the compiler calls the
// plain one from the other.
#define HARBOR_INLINE __attribute__((always_inline)) inline

constexpr size_t kBlockBytes = 64 * 1024;
// Edges are written in runs of 8, up to 7 past the last real one, so the bounds keep this spare.
constexpr size_t kSpare = 8;

// Bit i set when byte i of the 64 at `bytes` is a token byte.
HARBOR_INLINE uint64_t tokenMask64(const unsigned char* bytes) {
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
HARBOR_INLINE size_t bitCount(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<size_t>((x * 0x0101010101010101ULL) >> 56);
}

// Appends the offsets of the set bits of `bits`, `at` being the offset of bit 0. Cells are a few
// bytes long, so a branch at every edge would be mispredicted all the time: edges are written 8 at
// a time whether or not they exist, and only the count says which do.
HARBOR_INLINE void appendEdges(uint32_t* out, size_t& count, uint32_t at, uint64_t bits) {
    const size_t n = bitCount(bits);
    uint32_t* o = out + count;
    count += n;
    // The top bit set keeps the count of trailing zeros defined, and free of a branch, in the
    // writes past the last edge, whose values do not matter.
    constexpr uint64_t kTop = uint64_t{1} << 63;
    for (size_t written = 0; written < n; written += 8, o += 8)
        for (int j = 0; j < 8; ++j) {
            o[j] = at + static_cast<uint32_t>(__builtin_ctzll(bits | kTop));
            bits &= bits - 1;
        }
}

// The edges of a word of 64 bytes whose token bytes are set in `token`, `previous` telling in bit 0
// whether the byte before the word is a token byte. A token's start and end are both edges, where
// a token byte follows a separator or the other way round, so they alternate: start, end, start.
HARBOR_INLINE void appendWordEdges(uint32_t* out, size_t& count, uint32_t at, uint64_t token,
                                   uint64_t& previous) {
    appendEdges(out, count, at, token ^ ((token << 1) | previous));
    previous = token >> 63;
}

}  // namespace

SheetReader::SheetReader(std::string_view fileName, std::string_view text, int width, size_t tokenCount)
    : fileName_(fileName), text_(text), tokenCount_(tokenCount), row_(fileName, width) {
    // At most every byte is an edge, plus the end of the token cut by the block's end and the
    // unfinished row kept from the block before.
    const size_t capacity = std::min(kBlockBytes, text.size()) + 2 + 2 * static_cast<size_t>(width) + kSpare;
    edges_.reset(new uint32_t[capacity]);
}

HARBOR_BIT_CLONES size_t SheetReader::countTokens(std::string_view text) {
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

HARBOR_BIT_CLONES bool SheetReader::refill() {
    const size_t size = text_.size();
    if (pos_ >= size) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());

    // The unfinished row moves to the front, its bounds from the new base.
    const size_t kept = 2 * (found_ - used_);
    const uint32_t* keptEdges = edges_.get() + 2 * used_;
    const size_t base = kept ? base_ + keptEdges[0] : pos_;
    for (size_t k = 0; k < kept; ++k) edges_[k] = static_cast<uint32_t>(base_ + keptEdges[k] - base);
    base_ = base;

    const size_t end = std::min(size, pos_ + kBlockBytes);
    size_t edges = kept;
    uint64_t previous = 0;  // whether the byte before the word is a token byte, in bit 0
    size_t i = pos_;
    for (; i + 64 <= end; i += 64)
        appendWordEdges(edges_.get(), edges, static_cast<uint32_t>(i - base), tokenMask64(bytes + i),
                        previous);
    if (i < end) {
        // The text's last bytes, padded with blanks: the last token ends with the text.
        unsigned char tail[64];
        std::memset(tail, ' ', sizeof tail);
        std::memcpy(tail, bytes + i, end - i);
        appendWordEdges(edges_.get(), edges, static_cast<uint32_t>(i - base), tokenMask64(tail), previous);
        i = end;
    }
    // A token cut by the end of the block runs on to its own end.
    if (previous) {
        while (i < size && !isSeparator(bytes[i])) ++i;
        edges_[edges++] = static_cast<uint32_t>(i - base);
    }
    pos_ = i;
    found_ = edges / 2;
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
