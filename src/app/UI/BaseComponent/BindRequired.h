#pragma once
#include <string>

#include "app/AssertionFailure.h"
#include "host/ui/BindNode.h"

namespace harbor {

// A node that the screen cannot work without: a layout lacking it, or holding it as another kind,
// is a programming error named after the layout file.
template <typename T>
T* bindRequired(const host::Node* root, const std::string& layoutFile, const char* name) {
    T* node = host::bindNodeByName<T>(root, name);
    HARBOR_ASSERT(node != nullptr, layoutFile + " has no " + name);
    return node;
}

}  // namespace harbor
