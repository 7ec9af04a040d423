#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/TableViewDataSource.h"

namespace harbor {

// A vertical list, filled from the top inside its holder, whose rows hold `columns` cells of one
// class side by side, `columnStep` apart from x 0. Slot k of row r shows entry columns * r + k;
// the owner's fill is told every slot, also those past the last entry, so that it can hide them.
// Cells are made only when the table has no spare row; a spare row is filled again.
template <class Cell>
class GridTable final : private host::TableViewDataSource {
  public:
    static constexpr const char* kRowName = "grid_row";
    using Count = std::function<size_t()>;
    using Make = std::function<std::shared_ptr<Cell>()>;
    using Fill = std::function<void(Cell&, size_t entry)>;

    struct Shape {
        host::Size viewSize;
        double rowHeight;
        int columns;
        double columnStep;
        double cellY = 0;  // where each cell stands in its row
    };

    GridTable(host::Node& holder, const Shape& shape, Count count, Make make, Fill fill)
        : shape_(shape), count_(std::move(count)), make_(std::move(make)), fill_(std::move(fill)) {
        auto table = host::TableView::create(this, shape.viewSize);
        table->setDirection(host::ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
        view_ = table.get();
        holder.addChild(table);
    }
    GridTable(const GridTable&) = delete;
    GridTable& operator=(const GridTable&) = delete;

    host::TableView& view() const { return *view_; }
    void reloadData() { view_->reloadData(); }
    size_t rowCount() const { return (count_() + shape_.columns - 1) / shape_.columns; }
    // Cell `slot` (1 to columns) of a table row, or nullptr.
    static Cell* cellOf(host::TableViewCell& row, int slot) {
        host::Node* holder = row.getChildByName(kRowName);
        return holder ? dynamic_cast<Cell*>(holder->getChildByTag(slot)) : nullptr;
    }

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView*) override {
        return static_cast<ptrdiff_t>(rowCount());
    }
    host::Size cellSizeForTable(host::TableView*) override {
        return {shape_.viewSize.width, shape_.rowHeight};
    }
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override {
        std::shared_ptr<host::TableViewCell> row = table->dequeueCell();
        if (!row) {
            row = host::TableViewCell::create();
            auto holder = host::Node::create();
            holder->setName(kRowName);
            for (int slot = 1; slot <= shape_.columns; ++slot) {
                std::shared_ptr<Cell> cell = make_();
                cell->setTag(slot);
                cell->setPosition((slot - 1) * shape_.columnStep, shape_.cellY);
                holder->addChild(cell);
            }
            row->addChild(holder);
        }
        for (int slot = 1; slot <= shape_.columns; ++slot)
            if (Cell* cell = cellOf(*row, slot))
                fill_(*cell, static_cast<size_t>(idx) * shape_.columns + (slot - 1));
        return row;
    }

    Shape shape_;
    Count count_;
    Make make_;
    Fill fill_;
    host::TableView* view_ = nullptr;
};

}  // namespace harbor
