#include "app/SheetManager/SheetReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "app/AssertionFailure.h"
#include "host/Log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace harbor {

namespace {
constexpr size_t kBlockBytes = 64 * 1024;
}  // namespace

SheetReader::SheetReader(std::string_view fileName, std::string_view text, int width)
    : fileName_(fileName), text_(text), row_(fileName, width) {}

namespace {

// Bit i set when byte i of the 64 at `bytes` is a token byte.
uint64_t tokenMask64(const unsigned char* bytes) {
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        // Unsigned v > 0x20: max(v, 0x21) == v.
        __m128i above = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_add_epi8(blank, _mm_set1_epi8(1))), v);
        __m128i token = _mm_andnot_si128(_mm_cmpeq_epi8(v, del), above);
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(token))) << (16 * part);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(!SheetReader::isSeparator(bytes[i])) << i;
    return mask;
#endif
}

}  // namespace

size_t SheetReader::countTokens(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t count = 0;
    uint64_t previous = 0;
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        const uint64_t token = tokenMask64(bytes + i);
        count += std::popcount(token & ~((token << 1) | previous));
        previous = token >> 63;
    }
    for (bool inToken = previous != 0; i < size; ++i) {
        const bool tokenByte = !isSeparator(bytes[i]);
        count += tokenByte && !inToken;
        inToken = tokenByte;
    }
    return count;
}

void SheetReader::refill() {
    // Token edges come from bit masks of 64 bytes at a time: cells are a few bytes long, so a
    // branch at every edge would be mispredicted all the time.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const size_t size = text_.size();
    const size_t end = std::min(size, pos_ + kBlockBytes);
    // At most every other byte starts a token, plus the one cut by the block's end.
    const size_t capacity = std::min(kBlockBytes, size) / 2 + 2;
    starts_.resize(capacity);
    ends_.resize(capacity);
    size_t starts = 0;
    size_t ends = 0;
    uint64_t previous = 0;  // whether the byte before the word is a token byte, in bit 0
    size_t i = pos_;
    for (; i + 64 <= end; i += 64) {
        const uint64_t token = tokenMask64(bytes + i);
        const uint64_t before = (token << 1) | previous;
        for (uint64_t edges = token & ~before; edges; edges &= edges - 1)
            starts_[starts++] = i + std::countr_zero(edges);
        for (uint64_t edges = ~token & before; edges; edges &= edges - 1)
            ends_[ends++] = i + std::countr_zero(edges);
        previous = token >> 63;
    }
    bool inToken = previous != 0;
    for (; i < end; ++i) {
        const bool tokenByte = !isSeparator(bytes[i]);
        if (tokenByte && !inToken) starts_[starts++] = i;
        if (!tokenByte && inToken) ends_[ends++] = i;
        inToken = tokenByte;
    }
    // A token cut by the end of the block runs on to its own end.
    if (inToken) {
        while (i < size && !isSeparator(bytes[i])) ++i;
        ends_[ends++] = i;
    }
    pos_ = i;
    found_ = ends;
    used_ = 0;
}

bool SheetReader::fill() {
    while (used_ == found_) {
        if (pos_ >= text_.size()) return false;
        refill();
    }
    return true;
}

bool SheetReader::next() {
    if (!fill()) return false;
    row_.begin(row_.line() + 1);
    auto& tokens = row_.tokens_;
    const size_t width = static_cast<size_t>(row_.width());
    const char* base = text_.data();
    // The row straight from the found bounds, as many at a time as the block holds.
    do {
        const size_t take = std::min(width - tokens.size(), found_ - used_);
        for (size_t k = 0; k < take; ++k, ++used_)
            tokens.emplace_back(base + starts_[used_], ends_[used_] - starts_[used_]);
    } while (tokens.size() < width && fill());
    return true;
}

void SheetReader::checkWidth() const {
    size_t count = countTokens(text_);
    const int width = row_.width();
    host::log("字段总数" + std::to_string(count) + " 列数 = " + std::to_string(width));
    HARBOR_ASSERT(count % static_cast<size_t>(width) == 0, "读表错误");
}

}  // namespace harbor
