/*
 * Builds a head picture clipped by a stencil sprite; the scale applies to the picture alone, so
 * the cut-out keeps the frame's size.
 */
#include "app/UI/Union/UnionHead.h"

#include "host/scene/ClippingNode.h"
#include "host/scene/Sprite.h"

namespace harbor {

void addClippedHead(host::Node& holder, const char* stencilFrame, double scale) {
    auto clip = host::ClippingNode::create(host::Sprite::createWithSpriteFrameName(stencilFrame));
    clip->setAlphaThreshold(0.05);
    auto head = host::Sprite::createWithSpriteFrameName("touxiang_0.jpg");
    head->setScale(scale);
    clip->addChild(head);
    holder.addChild(clip);
}

}  // namespace harbor
