#pragma once
#include <memory>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace harbor {

class ItemCell;

// The grid half of the reward popup: the item cells, above the popup's background, letting
// touches pass. It stays on the screen stack for the flight of the collected items after the
// background has gone, then closes itself.
class RewardActionLayer : public baseLayer {
  public:
    static inline ResourceFilename<RewardActionLayer> RESOURCE_FILENAME{"CommonRewardLayer.csb"};
    static std::shared_ptr<RewardActionLayer> create() { return createView<RewardActionLayer>(); }

    // Four cells a row, 140 points apart across and down, each at 0.8 of its size.
    static constexpr int kColumns = 4;
    static constexpr double kCellSpacing = 140;
    static constexpr double kItemScale = 0.8;
    // How long the flight lasts before the layer closes.
    static constexpr double kFlightSeconds = 1.0;

    void onCreate() override;
    // Builds the grid; called once.
    void setDropItemTab(const std::vector<ItemPair>& list);
    // Every cell flies away; the layer closes when they have arrived.
    void showMoveAction();

    host::Node* _itemPosNode = nullptr;
    host::Vec2 _itemOriPos;
    std::vector<std::shared_ptr<ItemCell>> _itemObjTab;
};

}  // namespace harbor
