#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/TableViewDataSource.h"

namespace harbor {

// The vertical list of a friend page, filled from the top inside the page's holder, one `Row` a
// player. Row widgets are made only when the table has no spare one; a spare one is refilled.
// Touching a row does nothing by itself.
template <class Row>
class FriendTable final : private host::TableViewDataSource {
  public:
    static constexpr const char* kRowName = "friend_row";
    using Count = std::function<size_t()>;
    using Fill = std::function<void(Row&, size_t index)>;

    FriendTable(host::Node& holder, const host::Size& viewSize, double rowHeight, Count count, Fill fill)
        : rowSize_{viewSize.width, rowHeight}, count_(std::move(count)), fill_(std::move(fill)) {
        auto table = host::TableView::create(this, viewSize);
        table->setDirection(host::ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
        view_ = table.get();
        holder.addChild(table);
    }
    FriendTable(const FriendTable&) = delete;
    FriendTable& operator=(const FriendTable&) = delete;

    host::TableView& view() const { return *view_; }
    void reloadData() { view_->reloadData(); }
    // The row widget of a table cell, or nullptr.
    static Row* rowOf(host::TableViewCell& cell) { return dynamic_cast<Row*>(cell.getChildByName(kRowName)); }

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView*) override { return static_cast<ptrdiff_t>(count_()); }
    host::Size cellSizeForTable(host::TableView*) override { return rowSize_; }
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override {
        std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = host::TableViewCell::create();
            auto row = Row::create();
            row->setName(kRowName);
            cell->addChild(row);
        }
        if (Row* row = rowOf(*cell); row && idx >= 0 && static_cast<size_t>(idx) < count_())
            fill_(*row, static_cast<size_t>(idx));
        return cell;
    }

    host::Size rowSize_;
    Count count_;
    Fill fill_;
    host::TableView* view_ = nullptr;
};

}  // namespace harbor
