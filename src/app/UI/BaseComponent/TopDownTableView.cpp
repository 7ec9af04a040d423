#include "app/UI/BaseComponent/TopDownTableView.h"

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

}  // namespace harbor
