/*
 * Shows a building's or a tech's picture, fitted to a fixed width, with its localized name.
 * onCreate() binds the layout's nodes; setupUI() relies on them and on the type and id set by the
 * creator, and picks the table to read. Both branches follow the same path: look the id up, set
 * the sprite, insist on a positive width, then write the title.
 */
#include "app/UI/Layers/UpgradePeriodItemCell.h"

#include "app/AssertionFailure.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/UI/Layers/IconFit.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

void UpgradePeriodItemCell::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _itemSprite = bindRequiredNode<host::Sprite>("_itemSprite");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _bgSprite1 = bindRequiredNode<host::Sprite>("_bgSprite1");
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
}

void UpgradePeriodItemCell::setupUI() {
    HARBOR_ASSERT(_cellType != CellType::Invalid, "UpgradePeriodItemCell:setupUI() - cell type not set");
    HARBOR_ASSERT(_id != 0, "UpgradePeriodItemCell:setupUI() - id not set");
    if (_cellType == CellType::Building)
        showBuilding();
    else if (_cellType == CellType::Tech)
        showTech();
}

void UpgradePeriodItemCell::showBuilding() {
    const BuildBaseSheet* sheet = BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(_id);
    // An id the table lacks is logged and leaves picture and title as the layout has them.
    if (!sheet) {
        host::log("UpgradePeriodItemCell: no building " + std::to_string(_id) + " in the building table");
        return;
    }
    double width = showBuildingPicture(*_itemSprite, *sheet, kPictureWidth);
    HARBOR_ASSERT(width > 0,
                  "UpgradePeriodItemCell:setupUI() - building picture " + sheet->_pic + " has no width");
    _titleText->setString(TLocalizedString(sheet->_name));
}

// A tech the table lacks keeps the layout's look.
void UpgradePeriodItemCell::showTech() {
    const TechSheet* sheet = TechConfigManager::getInstance()->getTechSheetById(_id);
    if (!sheet) return;
    _itemSprite->setSpriteFrame(sheet->_pic);
    double width = _itemSprite->getOriginalSize().width;
    HARBOR_ASSERT(width > 0,
                  "UpgradePeriodItemCell:setupUI() - tech picture " + sheet->_pic + " has no width");
    // The width checked above is the divisor here. A picture 160 wide gets 80 / 160 = 0.5, one 40
    // wide is enlarged by 2.
    _itemSprite->setScale(kPictureWidth / width);
    _titleText->setString(TLocalizedString(sheet->_name));
}

// Scales the inner node only, so the content size taken in onCreate() stays the layout's own.
void UpgradePeriodItemCell::setCellSacle(double scale) {
    _scaleNode->setScale(scale);
}

}  // namespace harbor
