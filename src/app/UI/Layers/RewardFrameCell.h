#pragma once
#include <memory>
#include <string>

#include "app/CommonEnum.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// An item icon in a frame with its count, in the reward rows of the result screens. Its creator
// sets _itemType, the count and refreshes; it takes no taps.
class RewardFrameCell : public baseLayer {
  public:
    static inline ResourceFilename<RewardFrameCell> RESOURCE_FILENAME{"RewardFrameCell.csb"};
    static std::shared_ptr<RewardFrameCell> create() { return createView<RewardFrameCell>(); }

    void onCreate() override;

    void refreshRewardUI();
    void setCount(const std::string& text);
    void setFrameScale(double scale);

    int _itemType = ItemType::INVALID;
    host::Node* _rootNode = nullptr;
    host::Sprite* _iconSprite = nullptr;
    host::Text* _countText = nullptr;
};

}  // namespace harbor
