#include "app/SheetManager/SheetTextIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace harbor {

size_t SheetTextIndex::slotOf(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint64_t value = slots_[slot];
        if (value == kEmpty) return slot;
        if (value >> 32 == hash && entries_[entryOf(value)].key == key) return slot;
    }
}

void SheetTextIndex::grow(size_t slots) {
    std::vector<uint64_t> old(slots, kEmpty);
    old.swap(slots_);
    const size_t mask = slots - 1;
    for (uint64_t value : old) {
        if (value == kEmpty) continue;
        size_t slot = (value >> 32) & mask;
        while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = value;
    }
}

void SheetTextIndex::assign(std::vector<Entry> rows) {
    entries_ = std::move(rows);
    hashes_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) hashes_[i] = hashOf(entries_[i].key);
    build();
}

void SheetTextIndex::reserve(size_t rows) {
    entries_.reserve(rows);
    hashes_.reserve(rows);
}

void SheetTextIndex::build() {
    size_ = 0;
    slots_.assign(std::bit_ceil(entries_.size() * 2 + 2), kEmpty);
    constexpr size_t kAhead = 16;
    const size_t mask = slots_.size() - 1;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&slots_[hashes_[i + kAhead] & mask], 1);
        const uint32_t hash = hashes_[i];
        const size_t slot = slotOf(entries_[i].key, hash);
        if (slots_[slot] != kEmpty) {
            entries_[entryOf(slots_[slot])].text = entries_[i].text;
            continue;
        }
        slots_[slot] = slotValue(hash, i);
        ++size_;
    }
    hashes_ = {};
}

void SheetTextIndex::insert_or_assign(std::string_view key, std::string_view text) {
    if (slots_.empty() || (entries_.size() + 1) * 2 > slots_.size())
        grow(std::max<size_t>(16, slots_.size() * 2));
    const uint32_t hash = hashOf(key);
    const size_t slot = slotOf(key, hash);
    if (slots_[slot] != kEmpty) {
        entries_[entryOf(slots_[slot])].text = text;
        return;
    }
    slots_[slot] = slotValue(hash, entries_.size());
    entries_.push_back({key, text});
    ++size_;
}

const std::string_view* SheetTextIndex::find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const size_t slot = slotOf(key, hashOf(key));
    return slots_[slot] == kEmpty ? nullptr : &entries_[entryOf(slots_[slot])].text;
}

}  // namespace harbor
