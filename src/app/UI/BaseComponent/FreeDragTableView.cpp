/*
 * Turns a touch that starts on a cell and rises above the view's top edge into a drag reported to
 * the notify layer. The began handler tells the layer which cell was hit, the moved handler waits
 * for the crossing and asks the layer's permission, and the ended handler finishes a drag that got
 * under way. _isTouched and _isMoveOutside carry the progress from one handler to the next. A
 * layer must be set before a touch lands on a cell, since its getter asserts on null.
 */
#include "app/UI/BaseComponent/FreeDragTableView.h"

#include "app/AssertionFailure.h"
#include "host/UIManager.h"
#include "host/touch/TouchDispatcher.h"

namespace harbor {

std::shared_ptr<FreeDragTableView> FreeDragTableView::create(const host::Size& size) {
    auto table = std::make_shared<FreeDragTableView>();
    table->setViewSize(size);
    return table;
}

// The listener sits on the container, which lies in front of the table, so it hears every touch
// before the table's own scrolling listener takes it; it never swallows, so the table still scrolls.
void FreeDragTableView::init() {
    auto* dispatcher = host::TouchDispatcher::getInstance();
    // A repeated call drops the earlier listener first, so one touch is not handled twice.
    if (dragListener_) dispatcher->removeListener(dragListener_.get());
    dragListener_ = host::TouchListener::create();
    dragListener_->onTouchBegan = [this](const host::Touch& t) { return onDragTouchBegan(t); };
    dragListener_->onTouchMoved = [this](const host::Touch& t) { onDragTouchMoved(t); };
    dragListener_->onTouchEnded = [this](const host::Touch& t) { onDragTouchEnded(t); };
    // A cancelled drag still hands its card back to the receiving layer.
    dragListener_->onTouchCancelled = [this](const host::Touch& t) { onDragTouchEnded(t); };
    dispatcher->addListener(dragListener_, getContainer());
}

DragNotifyLayer* FreeDragTableView::getDragNotifyLayer() const {
    HARBOR_ASSERT(_dragNotifyLayer, "FreeDragTableView:getDragNotifyLayer() - drag notify layer is nil");
    return _dragNotifyLayer;
}

host::Node* FreeDragTableView::cellAt(const host::Vec2& worldPoint) const {
    // The point is converted into each child's own space, so this one rectangle fits them all at
    // any scroll offset.
    const host::Rect cellRect(0, 0, K_READY_BATTLE_CELL_WIDTH, K_READY_BATTLE_CELL_HEIGHT);
    for (const auto& child : getContainer()->getChildren())
        if (cellRect.containsPoint(child->convertToNodeSpace(worldPoint))) return child.get();
    return nullptr;
}

bool FreeDragTableView::onDragTouchBegan(const host::Touch& touch) {
    const host::Size& view = getViewSize();
    // The claim depends on the view's rectangle alone, so a touch in a gap between cells is
    // claimed too.
    bool claimed =
        host::Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(touch.getLocation()));
    if (host::Node* cell = cellAt(touch.getLocation())) {
        getDragNotifyLayer()->touchCell(cell);
        _isTouched = true;
        _isMoveOutside = false;
        _isShowWarning = false;
        _currentTouch5 = touch;
    }
    return claimed;
}

void FreeDragTableView::onDragTouchMoved(const host::Touch& touch) {
    if (!_isTouched) return;
    _currentTouch5 = touch;
    // Local y grows upward: in a view 200 high, y 200 still counts as inside and 201 as out. A
    // running drag is tested as well, so moves back below the edge are not passed on.
    if (convertToNodeSpace(touch.getLocation()).y <= getViewSize().height) return;
    DragNotifyLayer* layer = getDragNotifyLayer();
    host::Node* cell = layer->getTouchCell();
    if (!cell) return;
    bool allowed = layer->isAllowedToDragCard(cell);
    bool full = layer->isCardAllCountEnough();
    // When a cell is refused and the side is also full, the refusal toast wins, and the shared
    // flag then keeps the other one quiet.
    if (allowed && !full) {
        if (_isMoveOutside) {
            layer->onDragCardMove(touch);
            return;
        }
        releaseTouch();
        layer->onDragCardBegan(touch);
        _isMoveOutside = true;
    } else if (!allowed && !_isShowWarning) {
        host::UIManager::getInstance()->showToast("已经上场了");
        _isShowWarning = true;
    } else if (full && !_isShowWarning) {
        host::UIManager::getInstance()->showToast("数量已达到上限");
        _isShowWarning = true;
    }
}

void FreeDragTableView::onDragTouchEnded(const host::Touch& touch) {
    // The layer hears of an end only if a move had begun the drag; a lift inside the table goes
    // unreported.
    if (_isTouched && _isMoveOutside) {
        getDragNotifyLayer()->onDragCardEnd(touch);
        _isTouched = false;
        _isMoveOutside = false;
    }
    _currentTouch5.reset();
}

}  // namespace harbor
