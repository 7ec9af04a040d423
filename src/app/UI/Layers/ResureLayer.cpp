/*
 * Builds a confirmation dialog whose confirm button is bound here but given no handler. The opener
 * creates it, sets the texts and, if wanted, the reward row, and attaches its own action to
 * _sureBtn. Nodes found by name may be missing from the layout, so each is checked before use and
 * its part of the dialog is then left out.
 */
#include "app/UI/Layers/ResureLayer.h"

#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/UIManager.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void ResureLayer::onModuleLoad() {
    ScreenRegistry::add("ResureLayer", [] { return create(); });
}

void ResureLayer::onCreate() {
    baseLayer::onCreate();
    // The panel is placed by its top-left corner: its rectangle starts at its
    // position.
    PopupFrame frame = PopupFrame::bind(*this, 0, [] { host::UIManager::getInstance()->dismissLayer(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _closeButton = frame.closeButton;
    const host::Node* root = getResourceNode();
    _titleText = host::bindNodeByName<host::Text>(root, "_titleText");
    _contentText = host::bindNodeByName<host::Text>(root, "_contentText");
    _itemPosNode = host::bindNodeByName(root, "_itemPosNode");
    _sureBtn = host::bindNodeByName<host::Button>(root, "_sureBtn");
    // The layout position is kept because setRewardTab() moves the node. Centring starts from this
    // value each time, so repeated calls do not add up their shifts.
    if (_itemPosNode) _itemOriPos = _itemPosNode->getPosition();
}

void ResureLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void ResureLayer::setTitleAndContent(const std::string& title, const std::string& content) {
    if (_titleText) _titleText->setString(title);
    if (_contentText) _contentText->setString(content);
}

void ResureLayer::setRewardTab(const std::vector<ItemPair>& list) {
    if (!_itemPosNode) return;
    // The text makes room for the row once; the flag keeps a second call from raising it another
    // 70.
    if (!_hasRewardRow && _contentText) {
        host::Vec2 p = _contentText->getPosition();
        _contentText->setPosition({p.x, p.y + kContentRaise});
    }
    _hasRewardRow = true;

    // Cells of an earlier call go first, otherwise the new ones would be laid over them.
    _itemPosNode->removeAllChildren();
    for (size_t i = 0; i < list.size(); ++i) {
        auto cell = ItemCell::create();
        _itemPosNode->addChild(cell);
        cell->setItemScale(kItemScale);
        cell->setItemIdAndCount(list[i]._itemId, list[i]._itemCount);
        cell->setPosition({kItemSpacing * static_cast<double>(i), 0});
    }
    // Moves the row left by half its span. Three items span 260, so the shift is 130 and the cells
    // stand at -130, 0 and 130 from the original position. The empty case is separate because
    // size() - 1 is unsigned and would wrap to a huge number.
    double shift = list.empty() ? 0 : kItemSpacing * static_cast<double>(list.size() - 1) / 2;
    _itemPosNode->setPosition({_itemOriPos.x - shift, _itemOriPos.y});
}

}  // namespace harbor
