/*
 * Keeps a stack of open clips in step with the clipping ancestors of the node about to be drawn.
 * Each enter compares the new chain with the open scopes, closes those past the common start and
 * opens the rest, so neighbours under one clip share its layer. Scopes are matched by node pointer
 * and keep the rectangle worked out on opening, so the tree should stay unchanged from begin to
 * finish.
 */
#include "host/render/ClipStack.h"

#include <algorithm>
#include <cmath>

#include "host/scene/ClippingNode.h"
#include "host/ui/ClipArea.h"

namespace host {

namespace {
// Written as a negation so that a NaN threshold counts as 1 or more.
bool everyPixelCounts(const ClippingNode& clip) {
    return !(clip.getAlphaThreshold() < 1);
}
}  // namespace

std::optional<Rect> ClipStack::clipRectOf(const Node& node) {
    return clipAreaOf(node);
}

void ClipStack::begin() {
    scopes_.clear();
    canvas_.setClip(std::nullopt);
}

void ClipStack::enter(const Node& node) {
    // Starts at the parent because a node's clip applies to its children, not to itself.
    chain_.clear();
    for (const Node* p = node.getParent(); p; p = p->getParent())
        if (clipRectOf(*p)) chain_.push_back(p);
    std::reverse(chain_.begin(), chain_.end());
    size_t keep = 0;
    while (keep < scopes_.size() && keep < chain_.size() && scopes_[keep].owner == chain_[keep]) ++keep;
    // Going from A > B to A > C keeps A, closes B and opens C inside A; an equal chain needs no
    // work.
    if (keep == scopes_.size() && keep == chain_.size()) return;
    while (scopes_.size() > keep) closeScope();
    for (size_t i = keep; i < chain_.size(); ++i) openScope(*chain_[i]);
    canvas_.setClip(scopes_.empty() ? std::nullopt : std::optional<PixelRect>(scopes_.back().rect));
}

void ClipStack::finish() {
    while (!scopes_.empty()) closeScope();
    canvas_.setClip(std::nullopt);
}

void ClipStack::openScope(const Node& owner) {
    const PixelRect outer =
        scopes_.empty() ? PixelRect{0, 0, canvas_.width(), canvas_.height()} : scopes_.back().rect;
    PixelRect own = canvas_.pixelBounds(*clipRectOf(owner), owner.getNodeToWorldTransform()).intersect(outer);
    const auto* clip = dynamic_cast<const ClippingNode*>(&owner);
    bool layered = clip && (clip->isInverted() || stencils_.hasShape(*clip));
    // An inverted stencil shows what lies around it, anywhere in the clip outside.
    PixelRect rect = layered && clip->isInverted() ? outer : own;
    if (layered) layers_.open(rect);
    scopes_.push_back({&owner, rect, layered});
}

void ClipStack::closeScope() {
    Scope top = scopes_.back();
    scopes_.pop_back();
    if (!top.layered) return;
    // Only a ClippingNode can be marked layered in openScope, so the cast needs no check.
    const auto& clip = static_cast<const ClippingNode&>(*top.owner);
    // At a threshold of 1 or more every pixel the stencil draws counts.
    int threshold = everyPixelCounts(clip)
                        ? 0
                        : static_cast<int>(std::floor(std::max(0.0, clip.getAlphaThreshold()) * 255));
    layers_.close([&] { stencils_.drawStencil(clip); }, threshold, clip.isInverted());
}

}  // namespace host
