/*
 * Shows one reward as a framed icon with a count. The creator sets _itemType before
 * refreshRewardUI(), which reads it; the count is plain text already formatted by the caller.
 */
#include "app/UI/Layers/RewardFrameCell.h"

#include "app/UI/Layers/IconFit.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

void RewardFrameCell::onCreate() {
    baseLayer::onCreate();
    _rootNode = bindRequiredNode("_rootNode");
    _iconSprite = bindRequiredNode<host::Sprite>("_iconSprite");
    _countText = bindRequiredNode<host::Text>("_countText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
}

void RewardFrameCell::refreshRewardUI() {
    showItemIcon(*_iconSprite, _itemType, "RewardFrameCell");
}

void RewardFrameCell::setCount(const std::string& text) {
    _countText->setString(text);
}

// Scales the inner node only; the content size set in onCreate() stays unscaled.
void RewardFrameCell::setFrameScale(double scale) {
    _rootNode->setScale(scale);
}

}  // namespace harbor
