#include "host/ui/BindNode.h"

namespace host {

Node* bindNodeByName(const Node* root, const std::string& name) {
    return root ? root->findDescendantByName(name) : nullptr;
}

}  // namespace host
