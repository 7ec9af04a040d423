/*
 * Collects a visible subtree in drawing order by recursion and reverses the list, so that a search
 * from its start meets the front-most node first.
 */
#include "host/touch/NodeOrder.h"

#include <algorithm>

#include "host/scene/Director.h"
#include "host/scene/Node.h"

namespace host {

namespace {
void collectInDrawingOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // The split stops at the first child with z 0 or above, so it needs the children sorted by z.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawingOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawingOrder(children[i].get(), out);
}
}  // namespace

std::vector<Node*> visibleNodesFrontToBack(Node* root) {
    std::vector<Node*> out;
    if (!root) return out;
    collectInDrawingOrder(root, out);
    std::reverse(out.begin(), out.end());
    return out;
}

Node* findFrontmostByName(const std::string& name) {
    // A null scene gives an empty list. A node of that name that is not running is skipped, and
    // the search goes on behind it.
    for (Node* n : visibleNodesFrontToBack(Director::getInstance()->getRunningScene()))
        if (n->getName() == name && n->isRunning()) return n;
    return nullptr;
}

}  // namespace host
