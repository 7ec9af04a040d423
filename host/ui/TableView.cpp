/*
 * Shows a scrolling list of rows, keeping cells in the container just for those in view.
 * reloadData() measures the rows through the data source into running start distances, sizes the
 * container and places it at the start. After that, a change of the container's position leads
 * through onInnerContainerMoved() to refreshVisibleCells(), which turns the offset into an index
 * range, frees cells outside it and asks for missing ones. busy_ keeps the data source's callbacks
 * from re-entering that work. Touches use the same distances to find the row tapped.
 */
#include "host/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/Log.h"
#include "host/scene/ReleasePool.h"
#include "host/touch/Touch.h"

namespace host {

namespace {
// Clears a flag when the scope ends, however it ends.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

// Turns NaN, infinity and negative lengths into 0, so starts_ never decreases and its binary
// searches stay valid.
double lengthOrZero(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

std::shared_ptr<TableView> TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto table = std::make_shared<TableView>();
    table->setDataSource(source);
    table->setContentSize(viewSize);
    return table;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    setContentSize(getViewSize());
}

void TableView::setContentSize(const Size& size) {
    // Goes past ScrollView's version, which would show the top left again.
    Layout::setContentSize(size);
    applyContainerSize();
    Vec2 before = getInnerContainerPosition();
    setInnerContainerPosition(clampContainerPosition(before));
    // A changed position refreshes the cells through onInnerContainerMoved(); an unchanged one
    // does not, yet the window may have grown, so it is done here.
    if (getInnerContainerPosition() == before) refreshVisibleCells();
}

// --- Cells ---

void TableView::measureCells() {
    count_ = source_ ? std::max<ptrdiff_t>(0, source_->numberOfCellsInTableView(this)) : 0;
    sizes_.assign(static_cast<size_t>(count_), Size());
    // One entry more than there are rows, so back() is the total length even with none: heights 30
    // and 50 give 0, 30, 80.
    starts_.assign(static_cast<size_t>(count_) + 1, 0);
    for (ptrdiff_t i = 0; i < count_; ++i) {
        Size s = source_->tableCellSizeForIndex(this, i);
        sizes_[i] = {lengthOrZero(s.width), lengthOrZero(s.height)};
        starts_[i + 1] = starts_[i] + (isVertical() ? sizes_[i].height : sizes_[i].width);
    }
}

void TableView::applyContainerSize() {
    const Size& view = getViewSize();
    double total = starts_.back();
    getContainer()->setContentSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
    for (auto& [idx, cell] : used_) cell->setPosition(cellPosition(idx));
}

Vec2 TableView::cellPosition(ptrdiff_t idx) const {
    double along = starts_[idx];
    if (!isVertical()) return {along, 0};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, along};
    // Positions count from the lower left, so the top-down distance is flipped: with heights 30
    // and 50, row 0 stands at 80 - 0 - 30 = 50 and row 1 at 0.
    return {0, starts_.back() - along - sizes_[idx].height};
}

ptrdiff_t TableView::indexAtContainerPoint(const Vec2& p) const {
    double total = starts_.back();
    double along = !isVertical() ? p.x : fillOrder_ == VerticalFillOrder::BottomUp ? p.y : total - p.y;
    double across = isVertical() ? p.x : p.y;
    if (count_ == 0 || !(along >= 0 && along <= total)) return -1;
    // Finds the last row starting at or before the point: with starts 0 and 30, a point at 30
    // belongs to row 1, and one at the very end to the last row.
    auto it = std::upper_bound(starts_.begin(), starts_.begin() + count_, along);
    ptrdiff_t idx = std::max<ptrdiff_t>(0, it - starts_.begin() - 1);
    double width = isVertical() ? sizes_[idx].width : sizes_[idx].height;
    return across >= 0 && across <= width ? idx : -1;
}

void TableView::refreshVisibleCells() {
    if (busy_) return;
    FlagScope busy(busy_);
    // The visible window, as distances from the fill start.
    const Size& view = getViewSize();
    Vec2 offset = getContentOffset();
    double total = starts_.back();
    double d0, d1;
    if (!isVertical()) {
        d0 = -offset.x, d1 = d0 + view.width;
    } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
        d0 = -offset.y, d1 = d0 + view.height;
    } else {
        d1 = total + offset.y, d0 = d1 - view.height;
    }
    // The range runs from the first row ending past d0 to the last one starting before d1, so rows
    // merely touching an edge stay out. Four rows of 50 in a view of 100 at y = -100 give d0 = 0,
    // d1 = 100 and rows 0 to 1.
    ptrdiff_t first = std::upper_bound(starts_.begin() + 1, starts_.end(), d0) - (starts_.begin() + 1);
    ptrdiff_t last = std::lower_bound(starts_.begin(), starts_.begin() + count_, d1) - starts_.begin() - 1;

    // Collected first, as freeCell() erases from the map; freed before new rows are asked for, so
    // dequeueCell() can hand these cells out again.
    std::vector<ptrdiff_t> leaving;
    for (const auto& [idx, cell] : used_)
        if (idx < first || idx > last) leaving.push_back(idx);
    for (ptrdiff_t idx : leaving) freeCell(idx);
    for (ptrdiff_t idx = first; idx <= last; ++idx)
        if (!used_.count(idx)) showCell(idx);
}

void TableView::showCell(ptrdiff_t idx) {
    if (!source_) return;
    std::shared_ptr<TableViewCell> cell = source_->tableCellAtIndex(this, idx);
    if (!cell) {
        log("TableView: the data source gave no cell for row " + std::to_string(idx));
        return;
    }
    // A cell handed out twice leaves its old row.
    for (auto it = used_.begin(); it != used_.end(); ++it)
        if (it->second == cell) {
            used_.erase(it);
            break;
        }
    cell->setIdx(idx);
    cell->setPosition(cellPosition(idx));
    used_[idx] = cell;
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
}

void TableView::freeCell(ptrdiff_t idx) {
    auto it = used_.find(idx);
    if (it == used_.end()) return;
    std::shared_ptr<TableViewCell> cell = std::move(it->second);
    used_.erase(it);
    cell->removeFromParent(false);
    cell->reset();
    free_.push_back(std::move(cell));
}

void TableView::reloadData() {
    if (busy_) {
        log("TableView: reloadData inside the table's own callback is ignored");
        return;
    }
    {
        FlagScope busy(busy_);
        std::vector<ptrdiff_t> all;
        for (const auto& [idx, cell] : used_) all.push_back(idx);
        // Freed before measuring: applyContainerSize() looks up used indices in starts_, which may
        // come out shorter.
        for (ptrdiff_t idx : all) freeCell(idx);
        measureCells();
        applyContainerSize();
        // The top (the left) shows after a reload.
        double total = starts_.back();
        Vec2 top = isVertical() ? Vec2(0, getViewSize().height - total) : Vec2(0, 0);
        getContainer()->setPosition(clampContainerPosition(top));
    }
    // Called after the scope ends, since refreshVisibleCells() returns at once while busy_ is set;
    // it also runs when the position stayed the same.
    onInnerContainerMoved();
}

std::shared_ptr<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    std::shared_ptr<TableViewCell> cell = std::move(free_.front());
    free_.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ptrdiff_t idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second.get();
}

void TableView::updateCellAtIndex(ptrdiff_t idx) {
    if (busy_ || !used_.count(idx)) return;
    FlagScope busy(busy_);
    freeCell(idx);
    showCell(idx);
}

std::vector<TableViewCell*> TableView::getCellsInUse() const {
    std::vector<TableViewCell*> out;
    for (const auto& [idx, cell] : used_) out.push_back(cell.get());
    return out;
}

// --- Offset ---

void TableView::setContentOffset(const Vec2& offset) {
    setInnerContainerPosition(clampContainerPosition(offset));
}

Vec2 TableView::clampContainerPosition(const Vec2& p) const {
    // A table shorter than its view stands at its fill start.
    Vec2 lo = minContainerPosition();
    if (isVertical()) {
        bool fromTop = fillOrder_ == VerticalFillOrder::TopDown;
        // With a view of 100, 300 of rows gives lo.y = -200 and holds y between -200 and 0; 60 of
        // rows gives 40, the top-down place, while bottom-up takes 0.
        double y = lo.y > 0 ? (fromTop ? lo.y : 0) : std::max(lo.y, std::min(0.0, p.y));
        return {0, y};
    }
    return {lo.x > 0 ? 0 : std::max(lo.x, std::min(0.0, p.x)), 0};
}

void TableView::onInnerContainerMoved() {
    // Cells first, so the listener and the delegate find the rows of the new offset in place.
    refreshVisibleCells();
    ScrollView::onInnerContainerMoved();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// --- Touch ---

bool TableView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touchMoved_ = false;
    touchedIdx_ = indexAtContainerPoint(getContainer()->convertToNodeSpace(touch.getLocation()));
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    ScrollView::onTouchMoved(touch);
    Vec2 d = touch.getLocation() - touch.getStartLocation();
    // Stays set until the next touch begins, so coming back does not restore the tap; exactly 7
    // away still counts as one.
    if (std::hypot(d.x, d.y) > TAP_DISTANCE) touchMoved_ = true;
}

void TableView::onTouchEnded(const Touch& touch) {
    ptrdiff_t idx = touchedIdx_;
    touchedIdx_ = -1;
    ScrollView::onTouchEnded(touch);
    if (touchMoved_ || idx < 0 || !delegate_) return;
    // The index is looked up again, since scrolling may have taken its cell out of use.
    if (TableViewCell* cell = cellAtIndex(idx)) delegate_->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(const Touch& touch) {
    touchedIdx_ = -1;
    ScrollView::onTouchCancelled(touch);
}

void TableView::onNodeCleanup() {
    ScrollView::onNodeCleanup();
    // Free cells are outside the container, so the table passes them on itself.
    for (auto& cell : free_) ReleasePool::getInstance()->keep(std::move(cell));
    free_.clear();
}

void TableView::dumpFields(nlohmann::ordered_json& out) const {
    ScrollView::dumpFields(out);
    out["rows"] = count_;
}

}  // namespace host
