#pragma once

namespace host {

class TableView;
class TableViewCell;

// What a table view tells its owner.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    // A tap on a cell: a touch that began and ended on it without moving more than the tap
    // distance (TableView::TAP_DISTANCE).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    // The content moved: a drag, a reload or an offset set by code.
    virtual void scrollViewDidScroll(TableView* table) {}
};

}  // namespace host
