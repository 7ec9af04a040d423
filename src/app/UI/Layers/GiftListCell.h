#pragma once
#include <memory>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

class CellEquipment;

// One entry of the equipment bag: the piece in its slot cell (which takes no taps itself), its
// count and its name. A tap that did not drag the list opens the piece's detail.
class GiftListCell : public baseLayer {
  public:
    static inline ResourceFilename<GiftListCell> RESOURCE_FILENAME{"GiftListCell.csb"};
    static std::shared_ptr<GiftListCell> create() { return createView<GiftListCell>(); }

    void onCreate() override;

    // Fills the cell with an equipment item id; 0 or below hides it.
    void setItemId(int id);

    int _itemId = 0;
    std::shared_ptr<CellEquipment> _cellEquipment;

    host::Node* _scaleNode = nullptr;
    host::Node* _equPosNode = nullptr;
    host::Text* _nameText = nullptr;
    host::Button* _infoBtn = nullptr;

  private:
    void onTapped();

    TapMoveWatch _moveWatch;
};

}  // namespace harbor
