#pragma once
#include <memory>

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

class AdviserSheet;
class MyAdviserData;

// The card of one adviser: portrait, name, rarity frame and stars, level and status, and on
// request the adviser's bonus for an industry, the building it works in, a chosen mark and a
// notice dot. It shows an owned adviser (by guid) or a catalogue adviser (by table id); with
// neither it is hidden. A tap opens the adviser detail in the open adviser page, else chooses or
// unchooses the adviser in the open station chooser; a drag of the list under it is no tap.
class AdviserCell : public baseLayer {
  public:
    static inline ResourceFilename<AdviserCell> RESOURCE_FILENAME{"AdviserCell.csb"};
    static std::shared_ptr<AdviserCell> create() { return createView<AdviserCell>(); }

    void onCreate() override;

    // Owned mode; the id follows from the adviser's record. 0 empties the card.
    void setAdviserCellGuid(int guid);
    // Catalogue mode. 0 empties the card.
    void setAdviserCellSheetId(int sheetId);
    // Level, face, stars and status; shown only with a guid or an id.
    void refreshAdviserUI();
    void refreshNotice();
    void refreshAddistionUI(int industryType);
    void refreshWorkPlace();
    void setBeChoosed(bool chosen);
    void setAllScele(double scale);
    void setCellBtnEnable(bool enabled);
    // Whether the current (or last) touch became a drag.
    bool isModed() const { return _moveWatch.isMoved(); }

    int _adviserGuid = 0;
    int _adviserId = 0;

    host::Node* _scaleNode = nullptr;
    host::Button* _infoBtn = nullptr;
    host::Sprite* _girlSprite = nullptr;
    host::Text* _nameText = nullptr;
    NodeArray<host::Sprite> _starSprite;
    host::Sprite* _bgSprite4 = nullptr;
    host::Sprite* _sideBgSprite = nullptr;
    host::Sprite* _bottomBgSprite = nullptr;
    host::Node* _statusNode = nullptr;
    host::Text* _levelText = nullptr;
    host::Text* _statusText = nullptr;
    host::Sprite* _statusBgSprite = nullptr;
    host::Node* _workPlaceNode = nullptr;
    host::Text* _worlPlaceValueText = nullptr;
    host::Node* _additionNode = nullptr;
    host::Text* _additionValueText = nullptr;
    host::Text* _additionTitleText = nullptr;
    host::Sprite* _chooseSpr = nullptr;
    host::Sprite* _noticeSpr = nullptr;

  private:
    // The owned adviser's record; asserted to exist.
    const MyAdviserData& adviser() const;
    const AdviserSheet& sheet() const;
    void refreshFace(const AdviserSheet& row);
    void refreshStatus();
    void onInfoClicked();
    void openDetail();
    void toggleInChooser();

    TapMoveWatch _moveWatch;
};

}  // namespace harbor
