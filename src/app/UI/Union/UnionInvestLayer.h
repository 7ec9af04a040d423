#pragma once
#include <memory>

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

// The union's investment projects, 1, 2, 3 ... up to the first id the table lacks. The rows keep
// themselves up to date; the screen only lists them.
class UnionInvestLayer : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<UnionInvestLayer> RESOURCE_FILENAME{"UnionInvestLayer.csb"};
    static std::shared_ptr<UnionInvestLayer> create() { return createView<UnionInvestLayer>(); }
    static void onModuleLoad();

    static constexpr double kListWidth = 725;
    static constexpr double kListHeight = 1150;
    static constexpr double kRowHeight = 250;
    static constexpr double kListX = 12.5;
    static constexpr double kListY = 50;

    void onCreate() override;

    host::Sprite* _bgSprite2 = nullptr;
    host::Button* _closeButton = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
