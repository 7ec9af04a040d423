#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/layout/LayoutLoader.h"
#include "host/scene/Node.h"

namespace harbor {

// The layout root of a view: takes the held root out of `view`, loads a new one with `load` and
// adds it to `view`. A failed load is an assertion: `owner` + ":createResoueceNode() - load
// resouce node from file \"" + fileName + "\" failed".
void replaceResourceNode(host::Node& view, std::shared_ptr<host::Node>& held, const std::string& owner,
                         const std::string& fileName, const std::function<host::LayoutLoadResult()>& load);

// Asserts that a layout root is held before a binding is applied:
// `owner` + ":createResoueceBinding() - not load resource node".
void requireResourceNode(const host::Node* held, const std::string& owner);

}  // namespace harbor
