#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace harbor {

// Text by text key over one kept table text of key and text tokens: an open-addressing index
// whose slots hold a key's hash and where the key stands in the text, the text being the next
// token after it. A lookup touches a slot and the row it names, and the index costs 8 bytes a
// slot and nothing per row. Keys compare byte for byte; a key given again replaces its text.
class SheetTextIndex {
  public:
    // Starts an empty index over `text`, which must outlive it and stay unchanged, with room
    // for `rows` rows (more are taken, at the cost of a rebuild).
    void reset(std::string_view text, size_t rows);
    // The row whose key token this is (a view into the text, with its text as the next token),
    // in file order: a later row wins. The key is hashed while its bytes are in the cache, and
    // its slot fetched ahead of the insert: an index of a large table lives in main memory, and
    // one insert at a time would wait for every slot in turn.
    void append(std::string_view key) {
        const Pending next{hashOf(key), static_cast<uint32_t>(key.data() - text_.data()),
                           static_cast<uint32_t>(key.size())};
        Pending& oldest = pending_[appended_ % kAhead];
        if (appended_ >= kAhead) place(oldest);
        oldest = next;
        __builtin_prefetch(&slots_[home(next.hash)], 1);
        ++appended_;
    }
    // Inserts the rows still waiting; call once after the last append.
    void build();
    // The text under the key, or none.
    std::optional<std::string_view> find(std::string_view key) const;
    size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    // `at` is the key's offset in the text plus 1; 0 is an empty slot.
    struct Slot {
        uint32_t hash;
        uint32_t at;
    };
    struct Pending {
        uint32_t hash;
        uint32_t at;
        uint32_t size;
    };
    static constexpr size_t kAhead = 16;

    static uint32_t hashOf(std::string_view key) {
        // Eight bytes at a time, each word mixed in by a multiply; the key's tail as one short
        // word. Keys share long prefixes ("build_name_..."), so the last bytes must reach every bit.
        uint64_t h = key.size() * 0x9E3779B97F4A7C15ULL;
        size_t i = 0;
        for (; i + 8 <= key.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, key.data() + i, 8);
            h = (h ^ word) * 0xff51afd7ed558ccdULL;
            h ^= h >> 32;
        }
        if (i < key.size()) {
            uint64_t word = 0;
            std::memcpy(&word, key.data() + i, key.size() - i);
            h = (h ^ word) * 0xff51afd7ed558ccdULL;
            h ^= h >> 32;
        }
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return static_cast<uint32_t>(h);
    }
    // The first slot to probe: the hash scaled to the slot count, which need not be a power of two.
    size_t home(uint32_t hash) const { return static_cast<size_t>((uint64_t{hash} * slots_.size()) >> 32); }
    // The token of the text that starts at `offset`.
    std::string_view tokenAt(size_t offset) const;
    void place(const Pending& row);
    void grow();

    std::string_view text_;
    std::vector<Slot> slots_;  // at most two thirds full
    size_t size_ = 0;
    Pending pending_[kAhead] = {};
    size_t appended_ = 0;  // rows appended since the last build
};

}  // namespace harbor
