/*
 * Carries out the second phase of createView<T>() for cells. The constructor only stores its
 * arguments; construct() then loads the layout, applies the binding and calls onCreate(), in that
 * order, so onCreate() can use bound nodes.
 */
#include "packages/mvc/CellBase.h"

#include "host/Log.h"

namespace harbor {

CellBase::CellBase(std::any app, std::optional<std::string> name)
    : LayoutView("CellBase", std::move(app), std::move(name)) {}

void CellBase::construct(const std::string* resourceFilename, const std::function<void()>& bind) {
    host::log("CellBase:ctor() - name = " + name_.value_or("nil"));
    if (resourceFilename) {
        host::log("CellBase:ctor() - createResoueceNode \"" + *resourceFilename + "\"");
        createResoueceNode(*resourceFilename);
        // Binding needs a loaded layout root, so it is skipped when the class names no file.
        if (bind) {
            host::log("CellBase:ctor() - createResoueceBinding");
            bind();
        }
    } else {
        host::log("CellBase:ctor() - no RESOURCE_FILENAME");
    }
    host::log("CellBase:ctor() - onCreate");
    // Runs with or without a layout.
    onCreate();
}

void CellBase::createResoueceNode(const std::string& resourceFilename) {
    loadResourceNode(resourceFilename,
                     [&] { return host::LayoutLoader::getInstance()->load(resourceFilename); });
}

}  // namespace harbor
