#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "host/ui/ScrollView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/TableViewDataSource.h"
#include "host/ui/TableViewDelegate.h"

namespace host {

// A scroll view of rows that asks a data source for them and keeps only the visible ones.
//
// Vertical tables fill from the top (TopDown, index 0 at the top) or from the bottom; horizontal
// ones from the left. The container is exactly as large as the rows together; the content offset
// is the container's position: for a vertical table y runs from view height - content height
// (the top shown) to 0 (the bottom shown), and a table shorter than its view stands at its
// start. reloadData() asks the data source again and shows the top (the left).
//
// Reuse: a cell that leaves the visible window is taken out of the container without cleanup
// (its exit hooks run, its actions and timers pause) and waits in the free list; dequeueCell()
// hands it out again, and the table puts it back (its enter hooks run) after the data source has
// filled it. A tap on a cell (see TableViewDelegate) reaches the delegate.
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TopDown, BottomUp };
    // How far a touch may move from where it began and still tap a cell.
    static constexpr double TAP_DISTANCE = 7;

    static std::shared_ptr<TableView> create(TableViewDataSource* source, const Size& viewSize);
    TableView() = default;
    TableView(const TableView&) = delete;

    const char* kind() const override { return "TableView"; }

    // Neither is owned; nullptr for none.
    void setDataSource(TableViewDataSource* source) { source_ = source; }
    TableViewDataSource* getDataSource() const { return source_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    const Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const Size& size) { setContentSize(size); }
    // Keeps the content offset where it can.
    void setContentSize(const Size& size) override;
    Layout* getContainer() const { return getInnerContainer(); }

    void reloadData();
    // A free cell, or nullptr when there is none.
    std::shared_ptr<TableViewCell> dequeueCell();
    // The cell in use at `idx`, or nullptr.
    TableViewCell* cellAtIndex(ptrdiff_t idx) const;
    // Asks the data source for the cell at `idx` again when it is in use.
    void updateCellAtIndex(ptrdiff_t idx);
    // The cells in use, by ascending index.
    std::vector<TableViewCell*> getCellsInUse() const;
    size_t getFreeCellCount() const { return free_.size(); }
    ptrdiff_t getNumberOfCells() const { return count_; }

    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    // Held inside the bounds, so an offset saved before a reload that shortened the table still
    // shows rows.
    void setContentOffset(const Vec2& offset);
    Vec2 minContainerOffset() const { return minContainerPosition(); }
    Vec2 maxContainerOffset() const { return maxContainerPosition(); }

  protected:
    void onInnerContainerMoved() override;
    Vec2 clampContainerPosition(const Vec2& position) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onNodeCleanup() override;
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // Cell sizes and the container's size from the data source.
    void measureCells();
    void applyContainerSize();
    // Where cell `idx` stands in the container.
    Vec2 cellPosition(ptrdiff_t idx) const;
    // The index of the cell under a container point, or -1.
    ptrdiff_t indexAtContainerPoint(const Vec2& p) const;
    // Frees the cells outside the visible window and asks for the ones inside.
    void refreshVisibleCells();
    void showCell(ptrdiff_t idx);
    void freeCell(ptrdiff_t idx);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    ptrdiff_t count_ = 0;
    // Along the scrolling axis, from the fill start: cell i spans starts_[i] to starts_[i + 1].
    std::vector<double> starts_{0};
    std::vector<Size> sizes_;
    std::map<ptrdiff_t, std::shared_ptr<TableViewCell>> used_;
    std::deque<std::shared_ptr<TableViewCell>> free_;
    bool busy_ = false;
    ptrdiff_t touchedIdx_ = -1;
    bool touchMoved_ = false;
};

}  // namespace host
