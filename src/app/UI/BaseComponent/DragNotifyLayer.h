#pragma once

namespace host {
class Node;
class Touch;
}  // namespace host

namespace harbor {

// The layer that receives the cells dragged out of a FreeDragTableView.
class DragNotifyLayer {
  public:
    virtual ~DragNotifyLayer() = default;
    // A touch began on `cell`, a child of the table's container.
    virtual void touchCell(host::Node* cell) = 0;
    // The cell being touched; nullptr when the table is empty.
    virtual host::Node* getTouchCell() = 0;
    virtual bool isAllowedToDragCard(host::Node* cell) = 0;
    // The receiving side is full.
    virtual bool isCardAllCountEnough() = 0;
    virtual void onDragCardBegan(const host::Touch& touch) = 0;
    virtual void onDragCardMove(const host::Touch& touch) = 0;
    virtual void onDragCardEnd(const host::Touch& touch) = 0;
};

}  // namespace harbor
