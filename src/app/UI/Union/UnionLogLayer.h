#pragma once
#include <memory>
#include <vector>

#include "app/Data/UnionLogData.h"
#include "app/UI/Union/UnionListPopup.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

// The union's membership events, one line each, as the union state held them when opened.
class UnionLogLayer : public UnionListPopup {
  public:
    static inline ResourceFilename<UnionLogLayer> RESOURCE_FILENAME{"UnionLogLayer.csb"};
    static std::shared_ptr<UnionLogLayer> create() { return createView<UnionLogLayer>(); }
    static void onModuleLoad();

    static constexpr double kListWidth = 660;
    static constexpr double kListHeight = 770;
    static constexpr double kRowHeight = 60;

    void onCreate() override;

  protected:
    host::Size listSize() const override { return {kListWidth, kListHeight}; }
    host::Size rowSize() const override { return {kListWidth, kRowHeight}; }
    void onBack() override;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;

    // Pushes that come while the log is open wait for the next opening.
    std::vector<UnionLogData> _logs;
};

}  // namespace harbor
