/*
 * Applies the stored visibility on an update, provided there is a target.
 */
#include "host/actions/Show.h"

#include "host/scene/Node.h"

namespace host {

void Show::update(double) {
    if (target_) target_->setVisible(visible_);
}

}  // namespace host
