#include "host/ui/BindNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace host {

Node* bindNodeByName(const Node* root, const std::string& name) {
    return root ? root->findDescendantByName(name) : nullptr;
}

namespace {

// The last eight bytes and the length of a name: two names that differ here need no comparison
// of their characters, and most names a view binds do.
uint64_t fingerprint(std::string_view name) {
    uint64_t tail = 0;
    const size_t n = std::min<size_t>(name.size(), sizeof tail);
    std::memcpy(&tail, name.data() + name.size() - n, n);
    return tail ^ (static_cast<uint64_t>(name.size()) << 56);
}

// The names asked for in an open-addressed table by fingerprint, so that each node of the walk
// is looked up rather than compared with every name.
struct NameWalk {
    std::span<const std::string_view> names;
    std::span<Node*> found;
    std::vector<uint64_t> prints;
    std::vector<int> slots;  // index into names, or -1
    int shift = 0;
    size_t left = 0;

    NameWalk(std::span<const std::string_view> wanted, std::span<Node*> into)
        : names(wanted), found(into), prints(wanted.size()), left(wanted.size()) {
        size_t size = 8;
        int bits = 3;
        while (size < 2 * names.size()) size *= 2, ++bits;
        shift = 64 - bits;
        slots.assign(size, -1);
        for (size_t i = 0; i < names.size(); ++i) {
            prints[i] = fingerprint(names[i]);
            size_t at = slotOf(prints[i]);
            while (slots[at] != -1) at = (at + 1) & (slots.size() - 1);
            slots[at] = static_cast<int>(i);
        }
    }

    size_t slotOf(uint64_t print) const { return static_cast<size_t>((print * 0x9E3779B97F4A7C15ULL) >> shift); }

    void match(Node& node) {
        const std::string& name = node.getName();
        const uint64_t print = fingerprint(name);
        for (size_t at = slotOf(print); slots[at] != -1; at = (at + 1) & (slots.size() - 1)) {
            const auto i = static_cast<size_t>(slots[at]);
            if (prints[i] == print && !found[i] && names[i] == name) {
                found[i] = &node;
                --left;
            }
        }
    }

    void visit(const Node& parent) {
        for (const auto& child : parent.getChildren()) {
            match(*child);
            if (left == 0) return;
            visit(*child);
            if (left == 0) return;
        }
    }
};

}  // namespace

void bindNodesByName(const Node* root, std::span<const std::string_view> names, std::span<Node*> found) {
    for (Node*& node : found) node = nullptr;
    if (!root || names.empty()) return;
    NameWalk walk(names, found.first(names.size()));
    walk.visit(*root);
}

}  // namespace host
