#pragma once
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "host/scene/Node.h"

namespace host {

// The first descendant of `root` named `name`, depth-first pre-order in child order, `root`
// itself excluded; nullptr when there is none (or `root` is null).
Node* bindNodeByName(const Node* root, const std::string& name);

// `node` as the widget kind the caller expects; nullptr when it is of another kind.
template <typename T>
T* nodeAs(Node* node) {
    // A view binds dozens of widgets per copy; the exact kind, the usual case, needs no search of
    // the class graph.
    if (node && typeid(*node) == typeid(T)) return static_cast<T*>(node);
    return dynamic_cast<T*>(node);
}

// The same, as the widget kind the caller expects; nullptr when the first match is of another kind.
template <typename T>
T* bindNodeByName(const Node* root, const std::string& name) {
    return nodeAs<T>(bindNodeByName(root, name));
}

// bindNodeByName for each of `names` in one walk of the tree: `found[i]` is the first descendant
// named `names[i]`, or nullptr.
void bindNodesByName(const Node* root, std::span<const std::string_view> names, std::span<Node*> found);

}  // namespace host
