/*
 * Sets up a vertical table inside a holder node and reloads one without losing the scroll
 * position.
 */
#include "app/UI/BaseComponent/TopDownTableView.h"

#include <algorithm>

#include "host/ui/TableView.h"

namespace harbor {

host::TableView* addTopDownTableView(host::TableViewDataSource* source, host::Node& holder,
                                     const host::Size& size, const host::Vec2& position) {
    auto table = host::TableView::create(source, size);
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    table->setPosition(position);
    holder.addChild(table);
    table->reloadData();
    return table.get();
}

void reloadKeepingOffset(host::TableView& table) {
    const host::Vec2 offset = table.getContentOffset();
    table.reloadData();
    // The bounds are read after the reload because they follow the new rows: with y bounds of -300
    // to 0, a saved -500 becomes -300. x goes back unclamped.
    table.setContentOffset(
        {offset.x, std::clamp(offset.y, table.minContainerOffset().y, table.maxContainerOffset().y)});
}

}  // namespace harbor
