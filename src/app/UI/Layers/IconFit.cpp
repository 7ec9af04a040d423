/*
 * Puts table-driven pictures on a sprite, with building pictures scaled to a wanted width and item
 * icons left at the sprite's scale.
 */
#include "app/UI/Layers/IconFit.h"

#include <cstdio>
#include <string>

#include "app/ConfigSheet/BuildBaseSheet.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"

namespace harbor {

double showBuildingPicture(host::Sprite& sprite, const BuildBaseSheet& building, double width) {
    sprite.setTexture("building/" + building._pic);
    double pictureWidth = sprite.getContentSize().width;
    // One factor serves both axes, so the proportions hold: a picture 300 wide shown at 150 gets
    // scale 0.5. The test avoids a division by zero.
    if (pictureWidth > 0) sprite.setScale(width / pictureWidth);
    return pictureWidth;
}

void showItemIcon(host::Sprite& sprite, int itemId, const char* owner) {
    const ItemSheet* sheet = ItemConfigManager::getInstance()->getItemSheetByIdx(itemId);
    if (!sheet) {
        host::log(std::string(owner) + ": no item " + std::to_string(itemId) + " in the item table");
        return;
    }
    sprite.setSpriteFrame(sheet->_icon);
}

}  // namespace harbor
