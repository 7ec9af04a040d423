#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace harbor {

// Text by text key over views into a kept table text: an open-addressing index of slots into one
// array of entries, so a lookup touches two arrays instead of a chain of nodes. Keys compare byte
// for byte; a key given again replaces its text.
class SheetTextIndex {
  public:
    struct Entry {
        std::string_view key;
        std::string_view text;
    };

    // The index of a whole table at once, rows in file order (a later row wins). Slots are
    // fetched ahead of their probes: an index of a large table lives in main memory, and one
    // insert at a time waits for every slot in turn.
    void assign(std::vector<Entry> rows);
    // The same built row by row: append every row in file order, then build once. A key is
    // hashed as it is appended, while its bytes are still in the cache.
    void reserve(size_t rows);
    void append(std::string_view key, std::string_view text) {
        entries_.push_back({key, text});
        hashes_.push_back(hashOf(key));
    }
    void build();
    void insert_or_assign(std::string_view key, std::string_view text);
    // The text under the key, or nullptr.
    const std::string_view* find(std::string_view key) const;
    size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    // A slot holds the key's hash in its high half and its entry number plus 1 in its low half,
    // so a probe compares hashes without touching the entries; 0 is empty.
    static constexpr uint64_t kEmpty = 0;
    static uint64_t slotValue(uint32_t hash, size_t entry) { return uint64_t{hash} << 32 | (entry + 1); }
    static size_t entryOf(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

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
    // The slot holding the key, or the empty slot where it would go.
    size_t slotOf(std::string_view key, uint32_t hash) const;
    void grow(size_t slots);

    // Entries in file order; a row whose key came again stays here unused.
    std::vector<Entry> entries_;
    // The hashes of the entries appended and not yet built in.
    std::vector<uint32_t> hashes_;
    size_t size_ = 0;
    std::vector<uint64_t> slots_;  // a power of two in size, at most half full
};

}  // namespace harbor
