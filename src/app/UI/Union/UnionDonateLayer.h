/*
 * Declares the donation list as a UnionListPopup that supplies its sizes, its rows and what
 * happens on going back, while the base class provides the rest of the popup.
 */
#pragma once
#include <memory>

#include "app/UI/Union/UnionListPopup.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

struct MessageEvent;

// The donation options, each given once for the reward the server grants.
class UnionDonateLayer : public UnionListPopup {
  public:
    static inline ResourceFilename<UnionDonateLayer> RESOURCE_FILENAME{"UnionDonateLayer.csb"};
    static std::shared_ptr<UnionDonateLayer> create() { return createView<UnionDonateLayer>(); }
    static void onModuleLoad();

    static constexpr double kListWidth = 660;
    // With rows 100 high, 770 shows seven whole rows and part of an eighth.
    static constexpr double kListHeight = 770;
    static constexpr double kRowHeight = 100;

    void onEnter() override;
    void onSocketReceived(const MessageEvent& event);

  protected:
    host::Size listSize() const override { return {kListWidth, kListHeight}; }
    // Rows take the list's own width, so changing kListWidth changes both together.
    host::Size rowSize() const override { return {kListWidth, kRowHeight}; }
    void onBack() override { closeAndRefreshDots(); }

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
