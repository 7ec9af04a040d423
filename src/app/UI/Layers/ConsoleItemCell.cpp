/*
 * Shows one item record in a reusable list cell and turns a tap into a choice. The list may call
 * setItemSheet again and again with other records, and onInfoClicked passes on the id of whichever
 * record is held at that moment, provided a ConsoleLayer is open.
 */
#include "app/UI/Layers/ConsoleItemCell.h"

#include <string>
#include <utility>

#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/ConsoleLayer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void ConsoleItemCell::onCreate() {
    baseLayer::onCreate();
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _idText = bindRequiredNode<host::Text>("_idText");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");

    setContentSize(getResourceNode()->getContentSize());
    // The console's list beneath must still scroll.
    setEnableTouch(false);
    // The button covers part of the cell, so it too must let a drag through to the list.
    _infoBtn->setSwallowTouches(false);
    onButtonRelease(*_infoBtn, [this] { onInfoClicked(); });
    // The list takes a row out and puts it back as it scrolls; the watch stays with it.
    _isModed.install(this, true);
}

void ConsoleItemCell::setItemSheet(SheetPtr<ItemSheet> sheet) {
    _itemSheet = std::move(sheet);
    setVisible(_itemSheet != nullptr);
    if (!_itemSheet) return;
    // Undoes the shrinking left by an earlier record, since only icons above kIconHeight set a
    // scale below: a height of 100 gives 0.8.
    _iconSpr->setScale(1);
    _iconSpr->setSpriteFrame(_itemSheet->_icon);
    const double height = _iconSpr->getContentSize().height;
    if (height > kIconHeight) _iconSpr->setScale(kIconHeight / height);
    _nameText->setString(TLocalizedString(_itemSheet->_name));
    _idText->setString("id = " + std::to_string(_itemSheet->_idx));
}

void ConsoleItemCell::onInfoClicked() {
    // The release at the end of a drag is no tap.
    if (_isModed.isMoved() || !_itemSheet) return;
    if (ConsoleLayer* console = ConsoleLayer::getInstance()) console->chooseItem(_itemSheet->_idx);
}

}  // namespace harbor
