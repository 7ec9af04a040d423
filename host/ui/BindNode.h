#pragma once
#include <string>

#include "host/scene/Node.h"

namespace host {

// The first descendant of `root` named `name`, depth-first pre-order in child order, `root`
// itself excluded; nullptr when there is none (or `root` is null).
Node* bindNodeByName(const Node* root, const std::string& name);

// The same, as the widget kind the caller expects; nullptr when the first match is of another kind.
template <typename T>
T* bindNodeByName(const Node* root, const std::string& name) {
    return dynamic_cast<T*>(bindNodeByName(root, name));
}

}  // namespace host
