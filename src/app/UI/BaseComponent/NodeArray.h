#pragma once
#include <map>
#include <string>

#include "host/scene/Node.h"

namespace harbor {

// Repeated widgets of a layout, by index: layouts give them one name and tags whose last digits
// count 1, 2, 3, ... An index no node maps to has no entry.
template <typename T = host::Node>
using NodeArray = std::map<int, T*>;

// The node at `index`, or nullptr.
template <typename T>
T* nodeAt(const NodeArray<T>& array, int index) {
    auto it = array.find(index);
    return it == array.end() ? nullptr : it->second;
}

// Every descendant of `root` (itself excluded) named `name`, in the scene graph's order, stored at
// tag mod `modulus`, never negative (tag -1 lands at modulus - 1); a later node of the same index
// replaces an earlier one. With T other than host::Node, nodes of another kind are passed over.
template <typename T>
void bindNodeArray(const host::Node& root, const std::string& name, NodeArray<T>& array, int modulus) {
    root.enumerateDescendants([&](host::Node& node) {
        if (node.getName() != name) return;
        T* typed = dynamic_cast<T*>(&node);
        if (!typed) return;
        array[((node.getTag() % modulus) + modulus) % modulus] = typed;
    });
}

}  // namespace harbor
