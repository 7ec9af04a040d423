#pragma once
#include <memory>
#include <vector>

#include "app/Data/ChatMessageData.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class TableView;
}  // namespace host

namespace harbor {

// The message table of the chat screen's public or union channel, oldest at the top. It reads
// the chat state's own list in place; a reload that overflows the table shows its end.
class ChatTableView : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<ChatTableView> RESOURCE_FILENAME{"ChatTableViewLayer.csb"};
    static std::shared_ptr<ChatTableView> create() { return createView<ChatTableView>(); }

    static constexpr double kTableWidth = 700;
    static constexpr double kTableHeight = 835;
    static constexpr double kRowHeight = 150;

    void onCreate() override;
    // The list of the public or the union channel; any other channel keeps the list held before.
    void setType(int tag);
    void refreshUI();

    int _layerType = 0;
    const std::vector<ChatMessageData>* _allSheetVec = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
