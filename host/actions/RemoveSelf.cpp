/*
 * Detaches the node at the action's single step, provided it still has a target.
 */
#include "host/actions/RemoveSelf.h"

#include "host/scene/Node.h"

namespace host {

void RemoveSelf::update(double) {
    if (target_) target_->removeFromParent(true);
}

}  // namespace host
