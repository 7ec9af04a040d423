/*
 * Hashes keys into slots that refer back to offsets in one kept text, so no key or text is copied.
 * Rows reach place through the small ring that append fills, and build drains what is left there;
 * until then find can miss the latest rows. Both place and find probe onward from home, wrapping
 * at the end, until a match or an empty slot stops them.
 */
#include "app/SheetManager/SheetTextIndex.h"

#include <algorithm>
#include <limits>

#include "app/AssertionFailure.h"
#include "app/SheetManager/SheetReader.h"

namespace harbor {

void SheetTextIndex::reset(std::string_view text, size_t rows) {
    // Offsets are 32 bits, with 0 kept for the empty slot.
    HARBOR_ASSERT(text.size() < std::numeric_limits<uint32_t>::max(), "读表错误");
    text_ = text;
    size_ = 0;
    appended_ = 0;
    // Room for half as many slots again as rows avoids a rebuild: 100 rows get 151 slots, and the
    // 100th insert tests 300 > 302.
    slots_.assign(std::max<size_t>(16, rows + rows / 2 + 1), Slot{});
}

std::string_view SheetTextIndex::tokenAt(size_t offset) const {
    size_t end = offset;
    while (end < text_.size() && !SheetReader::isSeparator(static_cast<unsigned char>(text_[end]))) ++end;
    return text_.substr(offset, end - offset);
}

void SheetTextIndex::place(const Pending& row) {
    // Growing first keeps an empty slot in the table, without which the endless probe loops might
    // not stop. With 16 slots the 11th key triggers it (33 > 32).
    if ((size_ + 1) * 3 > slots_.size() * 2) grow();
    const std::string_view key = text_.substr(row.at, row.size);
    for (size_t slot = home(row.hash);; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
        Slot& value = slots_[slot];
        if (value.at == 0) {
            value = {row.hash, row.at + 1};
            ++size_;
            return;
        }
        if (value.hash == row.hash && tokenAt(value.at - 1) == key) {
            value.at = row.at + 1;
            return;
        }
    }
}

void SheetTextIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    for (const Slot& value : old) {
        if (value.at == 0) continue;
        // The home slot depends on the slot count, so each entry is placed anew; the keys are
        // already distinct and need no comparing.
        size_t slot = home(value.hash);
        while (slots_[slot].at != 0) slot = slot + 1 == slots_.size() ? 0 : slot + 1;
        slots_[slot] = value;
    }
}

void SheetTextIndex::build() {
    const size_t waiting = std::min(appended_, kAhead);
    // Oldest first, so that a later duplicate wins: after 20 appends, rows 0 to 3 are already
    // placed and rows 4 to 19 go in here.
    for (size_t i = appended_ - waiting; i < appended_; ++i) place(pending_[i % kAhead]);
    appended_ = 0;
}

std::optional<std::string_view> SheetTextIndex::find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const uint32_t hash = hashOf(key);
    for (size_t slot = home(hash);; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
        const Slot value = slots_[slot];
        if (value.at == 0) return std::nullopt;
        if (value.hash != hash) continue;
        const std::string_view found = tokenAt(value.at - 1);
        if (found != key) continue;
        // The row was whole when it was appended, so a text token follows.
        size_t text = found.data() - text_.data() + found.size();
        while (text < text_.size() && SheetReader::isSeparator(static_cast<unsigned char>(text_[text])))
            ++text;
        return tokenAt(text);
    }
}

}  // namespace harbor
