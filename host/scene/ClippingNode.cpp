/*
 * Creates clipping nodes and writes their clipping state to the dump, where the stencil gets a key
 * of its own because it is not among the children.
 */
#include "host/scene/ClippingNode.h"

#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<ClippingNode> ClippingNode::create(std::shared_ptr<Node> stencil) {
    auto node = std::make_shared<ClippingNode>();
    node->setStencil(std::move(stencil));
    return node;
}

void ClippingNode::dumpFields(nlohmann::ordered_json& out) const {
    out["alphaThreshold"] = alphaThreshold_;
    if (inverted_) out["inverted"] = true;
    if (stencil_) out["stencil"] = stencil_->dumpTree();
}

}  // namespace host
