#include "host/ui/ClipArea.h"

#include <algorithm>
#include <cmath>

#include "host/render/Bounds.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/DrawNode.h"
#include "host/ui/Widget.h"

namespace host {

namespace {
// Where a stencil lies in its clipping node's space: its rectangle, or for dots the square
// round them (a draw node has no size of its own).
Rect stencilBounds(const Node& stencil) {
    const auto* dots = dynamic_cast<const DrawNode*>(&stencil);
    if (!dots || dots->getDots().empty()) return stencil.getBoundingBox();
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const DrawNode::Dot& d : dots->getDots()) {
        x0 = std::min(x0, d.position.x - d.radius), x1 = std::max(x1, d.position.x + d.radius);
        y0 = std::min(y0, d.position.y - d.radius), y1 = std::max(y1, d.position.y + d.radius);
    }
    return transformedBounds({x0, y0, x1 - x0, y1 - y0}, stencil.getNodeToParentTransform());
}
}  // namespace

std::optional<Rect> clipAreaOf(const Node& node) {
    if (const auto* clip = dynamic_cast<const ClippingNode*>(&node)) {
        // Without a stencil nothing is clipped.
        if (const Node* stencil = clip->getStencil()) return stencilBounds(*stencil);
        return std::nullopt;
    }
    if (const auto* widget = dynamic_cast<const Widget*>(&node); widget && widget->isClippingChildren()) {
        const Size& s = widget->getContentSize();
        return Rect(0, 0, s.width, s.height);
    }
    return std::nullopt;
}

}  // namespace host
