/*
 * Lays the reward items out in a grid and later sends them flying. setDropItemTab() creates the
 * cells and keeps them in _itemObjTab; showMoveAction() starts the flight of each kept cell and a
 * timer that dismisses the layer. The layout is shared with the background layer, so onCreate()
 * hides the parts that would otherwise appear twice.
 */
#include "app/UI/Layers/RewardActionLayer.h"

#include <algorithm>

#include "app/UI/Layers/ItemCell.h"
#include "host/UIManager.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/Sequence.h"
#include "host/ui/BindNode.h"

namespace harbor {

void RewardActionLayer::onCreate() {
    baseLayer::onCreate();
    const host::Node* root = getResourceNode();
    // The popup's own art and its tap button belong to the background layer
    // beneath.
    for (const char* name : {"_bgSpr", "_actText", "_swallowBtn"})
        if (host::Node* node = host::bindNodeByName(root, name)) node->setVisible(false);
    _itemPosNode = host::bindNodeByName(root, "_itemPosNode");
    if (_itemPosNode) _itemOriPos = _itemPosNode->getPosition();
    setEnableTouch(false);
}

// Cells are added to those already there, which is why one call per layer is the rule.
void RewardActionLayer::setDropItemTab(const std::vector<ItemPair>& list) {
    if (!_itemPosNode) return;
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        auto cell = ItemCell::create();
        cell->setItemScale(kItemScale);
        _itemPosNode->addChild(cell);
        cell->setSwallowTouchEnabled(true);
        // The remainder gives the column and the quotient the row, downwards: item 5 lands in
        // column 1, row 1, at (140, -140).
        cell->setPosition({kCellSpacing * (i % kColumns), -kCellSpacing * (i / kColumns)});
        cell->setItemIdAndCount(list[i]._itemId, list[i]._itemCount);
        _itemObjTab.push_back(cell);
    }
    // Centre the first row across, and raise the grid half a row for each full
    // row.
    const int firstRow = std::min(n, kColumns);
    // With six items the first row holds four, so the node moves left by 70 * 3 = 210 and up by 70
    // * 1, which puts the two rows at 70 and -70. The max() keeps an empty list from shifting the
    // node to the right.
    _itemPosNode->setPosition({_itemOriPos.x - kCellSpacing / 2 * std::max(firstRow - 1, 0),
                               _itemOriPos.y + kCellSpacing / 2 * (n / kColumns)});
}

void RewardActionLayer::showMoveAction() {
    for (const auto& cell : _itemObjTab) cell->ShowMoveBagAction();
    // The dismissal names this layer, so it does not depend on which layer is on top when the
    // second is over. The timer runs even if there are no cells.
    runAction(host::Sequence::create(host::DelayTime::create(kFlightSeconds), host::CallFunc::create([this] {
                                         host::UIManager::getInstance()->dismissSpecifiedLayer(this);
                                     })));
}

}  // namespace harbor
