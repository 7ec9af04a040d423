#pragma once
#include <memory>
#include <vector>

#include "app/Data/UnionMemberConfig.h"
#include "app/UI/Union/UnionListPopup.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

struct MessageEvent;

// The union's applicants, each accepted or refused from its row by a rank with the right. The
// list is the union state's own, read again at every answer.
class UnionApplyListLayer : public UnionListPopup {
  public:
    static inline ResourceFilename<UnionApplyListLayer> RESOURCE_FILENAME{"UnionApplyListLayer.csb"};
    static std::shared_ptr<UnionApplyListLayer> create() { return createView<UnionApplyListLayer>(); }
    static void onModuleLoad();

    static constexpr double kListWidth = 660;
    static constexpr double kListHeight = 680;
    static constexpr double kRowHeight = 100;

    void onEnter() override;
    void onSocketReceived(const MessageEvent& event);

  protected:
    host::Size listSize() const override { return {kListWidth, kListHeight}; }
    host::Size rowSize() const override { return {kListWidth, kRowHeight}; }
    void onBack() override { closeAndRefreshDots(); }

  private:
    // The union state's list; none without union data.
    const std::vector<UnionMemberConfig>& applicants() const;

    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
