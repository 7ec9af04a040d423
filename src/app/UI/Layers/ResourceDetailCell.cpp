/*
 * Fills one row of the resource list from the item table and the player's bag. onCreate() binds
 * the nodes once; refreshUI() then uses _itemType to find the sheet, the amount and the
 * production. It must run again after either _itemType or _idx8 changes, since nothing here
 * watches them.
 */
#include "app/UI/Layers/ResourceDetailCell.h"

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void ResourceDetailCell::onCreate() {
    baseCell::onCreate();
    _bgSprite = bindRequiredNode<host::ImageView>("_bgSprite");
    _iconSprite = bindRequiredNode<host::Sprite>("_iconSprite");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _valueText = bindRequiredNode<host::Text>("_valueText");
    _speedText = bindRequiredNode<host::Text>("_speedText");
    _allText = bindRequiredNode<host::Text>("_allText");
}

void ResourceDetailCell::refreshUI() {
    const ItemSheet* item = ItemConfigManager::getInstance()->getItemSheetByIdx(_itemType);
    HARBOR_ASSERT(item != nullptr,
                  "ResourceDetailCell: no item " + std::to_string(_itemType) + " in the item table");
    const GameItemManager& bag = *GameItemManager::getInstance();

    // Rows alternate: index 0 shows the background, 1 hides it, 2 shows it again. A reused row can
    // change parity, so this is set at each refresh.
    _bgSprite->setVisible(_idx8 % 2 == 0);
    _iconSprite->setSpriteFrame(item->_icon);
    _nameText->setString(TLocalizedString(item->_name));
    // The panel shows the exact amount; only the top bar shortens.
    _valueText->setString(numberText(bag.getItemCount(_itemType)));
    // Dividing by the interval turns the production figure into the per-second rate shown.
    _speedText->setString("+" + FormatCountText(bag.getProduce(_itemType) / MAP_RESOURCE_PRODUCE_INTERVAL) +
                          "/s");
    _allText->setVisible(false);
}

}  // namespace harbor
