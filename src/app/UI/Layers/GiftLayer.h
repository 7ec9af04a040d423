#pragma once
#include <memory>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class TableView;
}  // namespace host

namespace harbor {

// The equipment bag: every piece held, four a row. It stays open beneath the detail, compose
// and sell screens, and answers the sale itself: the sell screen is gone before the reply comes.
class GiftLayer : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<GiftLayer> RESOURCE_FILENAME{"GiftLayer.csb"};
    static std::shared_ptr<GiftLayer> create() { return createView<GiftLayer>(); }
    static void onModuleLoad();

    static constexpr int Max_Count_In_line = 4;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The equipment ids with a count above 0, in ascending item id.
    void initData();
    void onSocketReceived(const MessageEvent& event);

    std::vector<int> _allItemTab;

    host::Sprite* _bgSprite2 = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
    void reload();
};

}  // namespace harbor
