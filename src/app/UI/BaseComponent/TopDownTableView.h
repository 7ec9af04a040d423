#pragma once

#include "host/scene/Geometry.h"

namespace host {
class Node;
class TableView;
class TableViewDataSource;
}  // namespace host

namespace harbor {

// A vertical list of `size` at `position` in `holder`, filled from the top by `source`, loaded
// once. The holder owns it; the pointer stays valid while the holder shows it.
host::TableView* addTopDownTableView(host::TableViewDataSource* source, host::Node& holder,
                                     const host::Size& size, const host::Vec2& position = {0, 0});

// Reloads `table` and puts its scroll offset back, within the bounds of what it now holds, so
// the player keeps their place while rows change places.
void reloadKeepingOffset(host::TableView& table);

}  // namespace harbor
