#pragma once
#include <string>
#include <vector>

namespace host {

class Node;

// The visible nodes under `root` (itself included) from the front-most drawn to the back-most:
// the reverse of drawing order (negative-z children, the node, its other children). A hidden
// node hides its whole subtree.
std::vector<Node*> visibleNodesFrontToBack(Node* root);

// The front-most visible node named `name` in the running scene, or nullptr.
Node* findFrontmostByName(const std::string& name);

}  // namespace host
