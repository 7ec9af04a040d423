#include "app/UI/Layers/ResourceDetailCell.h"

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/BindRequired.h"
#include "host/scene/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

void ResourceDetailCell::onCreate() {
    baseCell::onCreate();
    const host::Node* root = getResourceNode();
    _bgSprite = bindRequired<host::ImageView>(root, RESOURCE_FILENAME, "_bgSprite");
    _iconSprite = bindRequired<host::Sprite>(root, RESOURCE_FILENAME, "_iconSprite");
    _nameText = bindRequired<host::Text>(root, RESOURCE_FILENAME, "_nameText");
    _valueText = bindRequired<host::Text>(root, RESOURCE_FILENAME, "_valueText");
    _speedText = bindRequired<host::Text>(root, RESOURCE_FILENAME, "_speedText");
    _allText = bindRequired<host::Text>(root, RESOURCE_FILENAME, "_allText");
}

void ResourceDetailCell::refreshUI() {
    const ItemSheet* item = ItemConfigManager::getInstance()->getItemSheetByIdx(_itemType);
    HARBOR_ASSERT(item != nullptr,
                  "ResourceDetailCell: no item " + std::to_string(_itemType) + " in the item table");
    const GameItemManager& bag = *GameItemManager::getInstance();

    _bgSprite->setVisible(_idx8 % 2 == 0);
    _iconSprite->setSpriteFrame(item->_icon);
    _nameText->setString(TLocalizedString(item->_name));
    // The panel shows the exact amount; only the top bar shortens.
    _valueText->setString(numberText(bag.getItemCount(_itemType)));
    _speedText->setString("+" + FormatCountText(bag.getProduce(_itemType) / MAP_RESOURCE_PRODUCE_INTERVAL) +
                          "/s");
    _allText->setVisible(false);
}

}  // namespace harbor
