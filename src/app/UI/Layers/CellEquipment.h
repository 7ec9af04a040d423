#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The slot cell: a square of 165 x 165 points that shows an item (icon, quality frame, stars,
// count), an adviser's head, or the add sign of an empty slot. How it was filled decides what a
// tap does: an adviser's equipment slot opens the equipment detail or the picker, a picker entry
// puts its piece on, a compose slot shows the piece's information; plain item cells take no
// taps, and adviser head slots take them through their creator's own handler on _infoBtn.
class CellEquipment : public baseLayer {
  public:
    static inline ResourceFilename<CellEquipment> RESOURCE_FILENAME{"CellEquipment.csb"};
    static std::shared_ptr<CellEquipment> create() { return createView<CellEquipment>(); }

    // What a creator fills the cell with; values left out count as none.
    struct ItemData {
        int itemId = 0;
        std::optional<double> count;
        int adviserGuid = 0;
        int equipmentType = 0;
    };

    void onCreate() override;

    // Draws the item (0 or below: an empty slot) and attaches the cell's own tap handler. An
    // adviser's slot shows no count.
    void setItemData(const ItemData& data);
    // A compose slot of the equipment `itemId`: the button takes that piece's frame. Called
    // before setItemData.
    void setBaseItemId(int itemId);
    // An entry of the equipment picker: a tap puts the piece on. Called once, after creation.
    void setInEquipmentBag() { _bInEquipmentBag = true; }
    // An adviser head slot of a building; `groundIdx` is kept for the creator, an adviser guid
    // of 0 is an empty place. The frame and the stars stay as they were.
    void setAdviserData(int groundIdx, int adviserGuid = 0);
    // Off: a tap only clicks.
    void setCellBtnEnable(bool enabled) { _btnEnabled = enabled; }
    void setAllScele(double scale);

    int _itemId = 0;
    std::optional<double> _count;
    int _adviserGuid = 0;
    int _equipmentType = 0;
    int _composeBaseItemId = 0;
    bool _bInEquipmentBag = false;
    bool _btnEnabled = true;
    int _groundIdx = 0;

    host::Node* _scaleNode = nullptr;
    host::Button* _infoBtn = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Sprite* _addSpr = nullptr;
    host::Text* _countText = nullptr;
    host::Node* _starPosNode = nullptr;

  private:
    void showCount();
    void showItem();
    void showEmpty();
    void setFrame(const std::string& frameName);
    void onTapped();
    void putOn();
    void presentDetail(bool justShowInfo);
    void presentPicker();

    double _starPosX = 0;
    TapMoveWatch _moveWatch;
};

}  // namespace harbor
