#include "host/render/ClipStack.h"

#include <algorithm>

#include "host/scene/ClippingNode.h"
#include "host/ui/Widget.h"

namespace host {

std::optional<Rect> ClipStack::clipRectOf(const Node& node) {
    if (const auto* clip = dynamic_cast<const ClippingNode*>(&node)) {
        // Pictures are drawn as boxes, so the stencil's shape is its rectangle. An inverted
        // stencil would show everything around it, which a rectangle cannot hold: left unclipped.
        const Node* stencil = clip->getStencil();
        if (!stencil || clip->isInverted()) return std::nullopt;
        return stencil->getBoundingBox();
    }
    if (const auto* widget = dynamic_cast<const Widget*>(&node); widget && widget->isClippingChildren()) {
        const Size& s = widget->getContentSize();
        return Rect(0, 0, s.width, s.height);
    }
    return std::nullopt;
}

void ClipStack::reset(Canvas& canvas) {
    scopes_.clear();
    canvas.setClip(std::nullopt);
}

void ClipStack::enter(Canvas& canvas, const Node& node) {
    chain_.clear();
    for (const Node* p = node.getParent(); p; p = p->getParent())
        if (clipRectOf(*p)) chain_.push_back(p);
    std::reverse(chain_.begin(), chain_.end());
    size_t keep = 0;
    while (keep < scopes_.size() && keep < chain_.size() && scopes_[keep].owner == chain_[keep]) ++keep;
    if (keep == scopes_.size() && keep == chain_.size()) return;
    scopes_.resize(keep);
    for (size_t i = keep; i < chain_.size(); ++i) {
        const Node* owner = chain_[i];
        PixelRect r = canvas.pixelBounds(*clipRectOf(*owner), owner->getNodeToWorldTransform());
        if (!scopes_.empty()) r = r.intersect(scopes_.back().rect);
        scopes_.push_back({owner, r});
    }
    canvas.setClip(scopes_.empty() ? std::nullopt : std::optional<PixelRect>(scopes_.back().rect));
}

}  // namespace host
