#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "host/ui/TableViewDelegate.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class TableView;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The union's red packets as the last list reply gave them, asked for again each time the list
// is shown. A tap on an openable packet presents the opening popup.
class UnionRedPackeLayer : public baseLayer, private host::TableViewDataSource, private host::TableViewDelegate {
  public:
    static inline ResourceFilename<UnionRedPackeLayer> RESOURCE_FILENAME{"UnionRedPackeLayer.csb"};
    static std::shared_ptr<UnionRedPackeLayer> create() { return createView<UnionRedPackeLayer>(); }
    static void onModuleLoad();

    static constexpr double kListWidth = 682;
    static constexpr double kListHeight = 812;
    static constexpr double kRowHeight = 140;
    static constexpr double kListX = 34;
    static constexpr double kListY = 220;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    host::Node* _rootNode = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
    void tableCellTouched(host::TableView* table, host::TableViewCell* cell) override;
};

}  // namespace harbor
