/*
 * Shows an icon with one or two values, where the same _itemType is read as an item id or a
 * building id depending on which refresh the creator calls. The texts are independent of the icon
 * and can be set in any order after onCreate() has bound the nodes.
 */
#include "app/UI/Layers/ResourceSimpleCell.h"

#include "app/NumberText.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/UI/Layers/IconFit.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

void ResourceSimpleCell::onCreate() {
    baseLayer::onCreate();
    _iconSprite = bindRequiredNode<host::Sprite>("_iconSprite");
    _valueText1 = bindRequiredNode<host::Text>("_valueText1");
    _valueText2 = bindRequiredNode<host::Text>("_valueText2");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _valueText2->setVisible(false);
}

void ResourceSimpleCell::refreshResourceUI() {
    showItemIcon(*_iconSprite, _itemType, "ResourceSimpleCell");
}

void ResourceSimpleCell::refreshBuildingUI() {
    const BuildBaseSheet* sheet = BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(_itemType);
    // An unknown building is only logged, and the icon keeps whatever it showed before.
    if (!sheet) {
        host::log("ResourceSimpleCell: no building " + std::to_string(_itemType) + " in the building table");
        return;
    }
    showBuildingPicture(*_iconSprite, *sheet, kBuildingIconWidth);
}

void ResourceSimpleCell::setValue1(const std::string& text) {
    _valueText1->setString(text);
}

// Numbers go through numberText() and then the string overload, so both forms end in the same
// place.
void ResourceSimpleCell::setValue1(double value) {
    setValue1(numberText(value));
}

// Nothing in the class hides this text again, so an empty string leaves it visible but blank.
void ResourceSimpleCell::setValue2(const std::string& text) {
    _valueText2->setVisible(true);
    _valueText2->setString(text);
}

void ResourceSimpleCell::setValue2(double value) {
    setValue2(numberText(value));
}

}  // namespace harbor
