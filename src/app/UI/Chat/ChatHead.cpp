#include "app/UI/Chat/ChatHead.h"

#include "host/scene/ClippingNode.h"
#include "host/scene/Sprite.h"

namespace harbor {

namespace {
constexpr double kHeadScale = 0.6;
constexpr double kShapeThreshold = 0.05;
}  // namespace

void addChatHead(host::Node& iconNode) {
    addClippedHead(iconNode, "anniu_di_1_2.png", kHeadScale);
}

void addClippedHead(host::Node& iconNode, const char* shapeFrame, double scale) {
    // The shape is scaled with the head, so that it cuts the portrait and not the space around it.
    auto shape = host::Sprite::createWithSpriteFrameName(shapeFrame);
    shape->setScale(scale);
    auto clip = host::ClippingNode::create(shape);
    clip->setAlphaThreshold(kShapeThreshold);
    auto head = host::Sprite::createWithSpriteFrameName("touxiang_0.jpg");
    head->setScale(scale);
    clip->addChild(head);
    iconNode.addChild(clip);
}

}  // namespace harbor
