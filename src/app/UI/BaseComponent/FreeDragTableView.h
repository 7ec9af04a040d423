#pragma once
#include <memory>
#include <optional>

#include "app/UI/BaseComponent/DragNotifyLayer.h"
#include "host/touch/Touch.h"
#include "host/touch/TouchListener.h"
#include "host/ui/TableView.h"

namespace harbor {

// The rectangle of a cell, from its lower-left corner, that a touch must land in to pick it up.
inline constexpr double K_READY_BATTLE_CELL_WIDTH = 150;
inline constexpr double K_READY_BATTLE_CELL_HEIGHT = 200;

// A table view whose cells can be dragged out over its top edge onto a receiving layer. Once a
// cell is dragged out the table stops scrolling with the touch; a cell the layer refuses shows
// one toast per drag.
class FreeDragTableView : public host::TableView {
  public:
    static std::shared_ptr<FreeDragTableView> create(const host::Size& size);

    // Installs the drag listener; the creator calls it once.
    void init();
    void setDragNotifyLayer(DragNotifyLayer* layer) { _dragNotifyLayer = layer; }
    DragNotifyLayer* getDragNotifyLayer() const;

    DragNotifyLayer* _dragNotifyLayer = nullptr;
    // The current touch began on a cell.
    bool _isTouched = false;
    // The dragged cell has left the view over its top edge.
    bool _isMoveOutside = false;
    // A refusal toast was shown during this drag.
    bool _isShowWarning = false;
    std::optional<host::Touch> _currentTouch5;

  private:
    bool onDragTouchBegan(const host::Touch& touch);
    void onDragTouchMoved(const host::Touch& touch);
    void onDragTouchEnded(const host::Touch& touch);
    // The first child of the container whose cell rectangle holds `worldPoint`, or nullptr.
    host::Node* cellAt(const host::Vec2& worldPoint) const;

    std::shared_ptr<host::TouchListener> dragListener_;
};

}  // namespace harbor
