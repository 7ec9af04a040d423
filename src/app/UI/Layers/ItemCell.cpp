/*
 * Shows an item with its count, quality frame and stars, reports taps to a parent node, and can
 * play a flight that ends with the cell's removal. setItemIdAndCount stores the table row that the
 * flight later uses to choose its goal and picture. A touch listener watches whether the
 * surrounding list moved during a touch, and the click handler drops the tap if it did. The
 * listener outlives a removal from the scene, so the destructor unregisters it.
 */
#include "app/UI/Layers/ItemCell.h"

#include <cmath>
#include <optional>

#include "app/MathHelper.h"
#include "app/NumberText.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Layers/QualityLook.h"
#include "host/Log.h"
#include "host/actions/ActionEase.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/FadeTo.h"
#include "host/actions/MoveBy.h"
#include "host/actions/MoveTo.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/actions/Spawn.h"
#include "host/scene/Sprite.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The number of icon copies in one flight to the top bar.
constexpr int kFlyingSprites = 10;
constexpr double kEaseRate = 2;

// Where a reward of the top bar's kinds flies to, in design-area points; none for the bag.
std::optional<host::Vec2> topBarTarget(const ItemSheet& sheet) {
    // The item type decides first; the special type is split further by item id, and an id without
    // a place of its own falls back to the bag.
    switch (sheet._itemType) {
        case EItemType::EItem_Diamond:
            return host::Vec2(550, 1500);
        case EItemType::EItem_Coin:
            return host::Vec2(180, 1500);
        case EItemType::EItem_Special:
            if (sheet._idx == 100) return host::Vec2(200, 1330);
            if (sheet._idx == 101) return host::Vec2(400, 1330);
            if (sheet._idx == 102) return host::Vec2(600, 1330);
            return std::nullopt;  // no slot of its own on the top bar: it goes to the bag
        default:
            return std::nullopt;
    }
}

}  // namespace

ItemCell::~ItemCell() {
    // A persistent listener is not dropped along with its node, and its callbacks capture this
    // cell. The pointer is null if onCreate never ran.
    if (_moveWatch) host::TouchDispatcher::getInstance()->removeListener(_moveWatch.get());
}

void ItemCell::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _quaSpr = bindRequiredNode<host::Sprite>("_quaSpr");
    _countText = bindRequiredNode<host::Text>("_countText");
    _starPosNode = bindRequiredNode("_starPosNode");
    _addSpr = bindRequiredNode<host::Sprite>("_addSpr");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");

    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _addSpr->setVisible(false);
    // The row's designed x, kept so that each fill lays the stars out from the same start.
    _starPosX = _starPosNode->getPositionX();
    _infoBtn->setTouchEnabled(true);
    _infoBtn->setSwallowTouches(false);
    _infoBtn->addClickEventListener([this](host::Widget*) { onInfoClicked(); });
    installMoveWatch();
}

// Claims every touch without swallowing it, only to watch the list's container meanwhile.
void ItemCell::installMoveWatch() {
    _moveWatch = host::TouchListener::create();
    _moveWatch->setSwallowTouches(false);
    _moveWatch->onTouchBegan = [this](const host::Touch&) {
        // Each touch starts afresh, so an earlier scroll does not block a later tap.
        _isMoved = false;
        if (_moveCheckParent) _moveStartPos = _moveCheckParent->getPosition();
        return true;
    };
    _moveWatch->onTouchMoved = [this](const host::Touch&) {
        // Without a container to watch, _isMoved stays false and each click counts as a tap.
        if (!_moveCheckParent) return;
        host::Vec2 now = _moveCheckParent->getPosition();
        // The container's position is compared, not the finger's: a finger that slides while the
        // list stands still is still a tap. Passing the tolerance on one axis is enough, and
        // scrolling back does not undo it.
        if (std::abs(now.x - _moveStartPos.x) > kMoveTolerance ||
            std::abs(now.y - _moveStartPos.y) > kMoveTolerance)
            _isMoved = true;
    };
    // A list cell is taken out and put back as the list scrolls; the watch stays with it.
    host::TouchDispatcher::getInstance()->addPersistentListener(_moveWatch, _scaleNode);
}

void ItemCell::onInfoClicked() {
    playButtonSound();
    // The sound has already played here, even for a click that is then dropped.
    if (_isMoved || !_touchParentNode) return;
    _touchParentNode->itemCellClicked(this);
}

void ItemCell::setItemIdAndCount(int id, double count) {
    if (id <= 0) {
        setVisible(false);
        return;
    }
    const ItemSheet* sheet = ItemConfigManager::getInstance()->getItemSheetByIdx(id);
    if (!sheet) {
        // An id from the server that this client's tables do not know.
        host::log("ItemCell: no item " + std::to_string(id) + " in the item table");
        setVisible(false);
        return;
    }
    setVisible(true);
    // A count of 0 or below shows the item without a number.
    _countText->setVisible(count > 0);
    _itemId = id;
    _itemSheet = sheet;
    _iconSpr->setSpriteFrame(sheet->_icon);
    _countText->setString("x" + FormatCountText(count));
    _quaSpr->setSpriteFrame(qualityFrameName(sheet->_quality));
    // A cell may be filled again, so the old stars go first, also when the new item is not
    // equipment and gets none.
    _starPosNode->removeAllChildren();
    if (sheet->_itemType == EItemType::EItem_Equipment)
        showQualityStars(*_starPosNode, _starPosX, sheet->_quality);
}

void ItemCell::setItemScale(double scale) {
    _scaleNode->setScale(scale);
}

// Also turns the button's touches on, which undoes an earlier justShowIcon(false).
void ItemCell::setSwallowTouchEnabled(bool enabled) {
    _infoBtn->setTouchEnabled(true);
    _infoBtn->setSwallowTouches(enabled);
}

// A later fill with a count above 0 brings the number back, but the quality frame stays hidden
// because setItemIdAndCount changes just its picture.
void ItemCell::justShowIcon(bool btnEnabled) {
    _countText->setVisible(false);
    _quaSpr->setVisible(false);
    _addSpr->setVisible(false);
    _infoBtn->setTouchEnabled(btnEnabled);
}

void ItemCell::ShowMoveBagAction() {
    // A cell that was never filled has no icon or type to fly with, so it is removed at once.
    if (!_itemSheet) {
        removeCell();
        return;
    }
    // The button's origin in world space is the flight's start; both flights subtract it to turn a
    // screen goal into an offset.
    host::Vec2 from = _infoBtn->convertToWorldSpace({0, 0});
    if (auto target = topBarTarget(*_itemSheet))
        flyToTopBar(*target, from);
    else
        flyToBag(from);
}

void ItemCell::flyToTopBar(const host::Vec2& target, const host::Vec2& from) {
    // The button is hidden while the copies fly.
    _infoBtn->setVisible(false);
    for (int i = 0; i < kFlyingSprites; ++i) {
        auto sprite = host::Sprite::createWithSpriteFrameName(_itemSheet->_icon);
        sprite->setScale(0.5);
        _scaleNode->addChild(sprite);
        // The random parts scatter the copies over x 50 to 150 and y 0 to 100 before they head for
        // the goal.
        int rx = randomBetween(0, 100);
        int ry = randomBetween(0, 100);
        // Each copy bursts out for 0.2 s, waits 0.1 s and flies for 0.7 s while shrinking. MoveTo
        // takes a position within _scaleNode, hence target - from: a start of (100, 600) and a
        // goal of (550, 1500) give (450, 900).
        sprite->runAction(host::Sequence::create(
            host::EaseInOut::create(host::MoveTo::create(0.2, {150.0 - rx, 100.0 - ry}), kEaseRate),
            host::DelayTime::create(0.1),
            host::Spawn::create(host::EaseInOut::create(host::MoveTo::create(0.7, target - from), kEaseRate),
                                host::ScaleTo::create(0.7, 0.2)),
            host::CallFunc::create([this] { removeCell(); })));
    }
}

void ItemCell::flyToBag(const host::Vec2& from) {
    // Here the whole cell moves, by an offset: from (100, 600) it travels (600, 400). Shrinking
    // and fading end after 0.5 s, but the spawn lasts as long as its 1 s move, so removal waits
    // for the full path.
    _scaleNode->runAction(host::Sequence::create(
        host::Spawn::create(
            host::EaseInOut::create(host::MoveBy::create(1.0, host::Vec2(700, 1000) - from), kEaseRate),
            host::ScaleTo::create(0.5, 0.5), host::FadeTo::create(0.5, 200)),
        host::CallFunc::create([this] { removeCell(); })));
}

// The first flying sprite to land takes the whole cell away, the others with it.
void ItemCell::removeCell() {
    // Several copies call this, so a cell that has already left its parent is skipped.
    if (getParent()) removeFromParent();
}

}  // namespace harbor
