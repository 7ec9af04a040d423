#pragma once
#include <cstddef>
#include <cstdint>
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
    void insert_or_assign(std::string_view key, std::string_view text);
    // The text under the key, or nullptr.
    const std::string_view* find(std::string_view key) const;
    size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:    // A slot holds the key's hash in its high half and its entry number plus 1 in its low half,
    // so a probe compares hashes without touching the entries; 0 is empty.
    static constexpr uint64_t kEmpty = 0;
    static uint64_t slotValue(uint32_t hash, size_t entry) { return uint64_t{hash} << 32 | (entry + 1); }
    static size_t entryOf(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

    static uint32_t hashOf(std::string_view key);
    // The slot holding the key, or the empty slot where it would go.
    size_t slotOf(std::string_view key, uint32_t hash) const;
    void grow(size_t slots);

    // Entries in file order; a row whose key came again stays here unused.
    std::vector<Entry> entries_;
    size_t size_ = 0;
    std::vector<uint64_t> slots_;  // a power of two in size, at most half full
};

}  // namespace harbor
