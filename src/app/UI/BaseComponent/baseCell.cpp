/*
 * Logs a cell's creation and hands the array binder its layout root, asserting that the layout is
 * loaded.
 */
#include "app/UI/BaseComponent/baseCell.h"

#include "app/AssertionFailure.h"
#include "host/Log.h"

namespace harbor {

void baseCell::onCreate() {
    host::log("baseCell:onCreate()");
}

const host::Node& baseCell::requireLayout() const {
    HARBOR_ASSERT(getResourceNode(), "baseCell:bindNodeArrayByName() - not load resource node");
    return *getResourceNode();
}

}  // namespace harbor
