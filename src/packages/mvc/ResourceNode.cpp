/*
 * Swaps the layout root held for a view, taking the old one out before the new one loads, and
 * asserts that a root exists before bindings use it.
 */
#include "packages/mvc/ResourceNode.h"

#include "app/AssertionFailure.h"

namespace harbor {

void replaceResourceNode(host::Node& view, std::shared_ptr<host::Node>& held, const std::string& owner,
                         const std::string& fileName, const std::function<host::LayoutLoadResult()>& load) {
    if (held) {
        held->removeFromParent();
        held.reset();
    }
    std::shared_ptr<host::Node> root = load().node;
    HARBOR_ASSERT(root,
                  owner + ":createResoueceNode() - load resouce node from file \"" + fileName + "\" failed");
    // Stored before the add, because the move leaves root empty.
    held = root;
    view.addChild(std::move(root));
}

void requireResourceNode(const host::Node* held, const std::string& owner) {
    HARBOR_ASSERT(held, owner + ":createResoueceBinding() - not load resource node");
}

}  // namespace harbor
