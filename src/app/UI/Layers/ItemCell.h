#pragma once
#include <memory>

#include "app/CommonEnum.h"
#include "app/ConfigSheet/ItemSheet.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/ItemCellParent.h"
#include "host/scene/Geometry.h"

namespace host {
class Button;
class Sprite;
class Text;
class TouchListener;
}  // namespace host

namespace harbor {

// The picture of one item with its count: the icon in a frame of the item's quality, the count
// under it, a row of stars for equipment and a tap button over the whole. Its art is 165 x 165
// points at scale 1. Taps go to _touchParentNode; a cell in a scrolling list watches the list's
// container (_moveCheckParent) so that a drag of the list is not taken for a tap.
class ItemCell : public baseLayer {
  public:
    static inline ResourceFilename<ItemCell> RESOURCE_FILENAME{"ItemCell.csb"};
    static std::shared_ptr<ItemCell> create() { return createView<ItemCell>(); }
    ~ItemCell() override;

    // The container movement, on either axis, beyond which a touch is a drag of the list.
    static constexpr double kMoveTolerance = 15;

    void onCreate() override;

    // Shows an item and its count (fractions allowed); an id of 0 or below hides the cell and
    // keeps what it showed.
    void setItemIdAndCount(int id, double count);
    void setItemScale(double scale);
    void setSwallowTouchEnabled(bool enabled);
    // Only the icon: no count, no frame, no add sign; the button takes taps when `btnEnabled`.
    void justShowIcon(bool btnEnabled);
    // The fly-away of a collected reward, to the top bar or to the bag; the cell then removes
    // itself from its parent.
    void ShowMoveBagAction();

    int _itemId = ItemType::INVALID;
    const ItemSheet* _itemSheet = nullptr;
    ItemCellParent* _touchParentNode = nullptr;
    host::Node* _moveCheckParent = nullptr;

    host::Node* _scaleNode = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Sprite* _quaSpr = nullptr;
    host::Text* _countText = nullptr;
    host::Node* _starPosNode = nullptr;
    host::Sprite* _addSpr = nullptr;
    host::Button* _infoBtn = nullptr;

  private:
    void installMoveWatch();
    void onInfoClicked();
    void flyToTopBar(const host::Vec2& target, const host::Vec2& from);
    void flyToBag(const host::Vec2& from);
    void removeCell();

    double _starPosX = 0;
    bool _isMoved = false;
    host::Vec2 _moveStartPos;
    std::shared_ptr<host::TouchListener> _moveWatch;
};

}  // namespace harbor
