#pragma once
#include <cstddef>
#include <memory>

#include "host/scene/Geometry.h"

namespace host {

class TableView;
class TableViewCell;

// What a table view asks its owner.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual ptrdiff_t numberOfCellsInTableView(TableView* table) = 0;
    // The size of every cell, width then height.
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    // The size of one cell; by default cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ptrdiff_t idx) { return cellSizeForTable(table); }
    // The cell to show at `idx`: a free one from dequeueCell(), filled again, or a new one.
    virtual std::shared_ptr<TableViewCell> tableCellAtIndex(TableView* table, ptrdiff_t idx) = 0;
};

}  // namespace host
