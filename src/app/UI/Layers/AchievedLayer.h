/*
 * Declares a page that is also its table's data source. The private overrides answer the table
 * from _achievedVec, so the count and the rows always come from the same vector.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/ConfigSheet/AchievedSheet.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Node;
class TableView;
}  // namespace host

namespace harbor {

// Tab 2 of the tasks window: the current step of every achievement, claimable ones first. It
// follows nothing but its own claim replies.
class AchievedLayer : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<AchievedLayer> RESOURCE_FILENAME{"AchievedLayer.csb"};
    static std::shared_ptr<AchievedLayer> create() { return createView<AchievedLayer>(); }

    static constexpr double kListWidth = 683;
    static constexpr double kListHeight = 840;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Fetches the steps again and redraws at the same scroll position; it needs the table that
    // onCreate makes.
    void refreshLayer();
    void onSocketReceived(const MessageEvent& event);

    // Row i of the table shows element i. After a change the table has to be reloaded, or it goes
    // on with the old count.
    std::vector<SheetPtr<AchievedSheet>> _achievedVec;
    host::Node* _tableViewNode = nullptr;
    // Null until onCreate sets it.
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
