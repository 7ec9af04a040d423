#pragma once
#include <memory>
#include <vector>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class TableView;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The page of the adviser tab: the owned advisers or the whole catalogue as cards, three a row,
// with the number owned, the toggle between the two lists and the way to the equipment bag. The
// adviser detail and the title promotion open as its children. One page at a time.
class AdviserLayer : public baseLayer, public LiveInstance<AdviserLayer>, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<AdviserLayer> RESOURCE_FILENAME{"AdviserLayer.csb"};
    static std::shared_ptr<AdviserLayer> create() { return createView<AdviserLayer>(); }
    // Its set-up in the module load list: the main scene's adviser tab opens it by name.
    static void onModuleLoad();

    static constexpr int kCardsPerRow = 3;

    // Asserts that a page is open.
    static void destroyInstance();
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;
    void onSocketReceived(const MessageEvent& event);

    // The list shown now: table ids in the catalogue, else the owned guids (the adviser state's
    // own list).
    const std::vector<int>& getCurrentData() const;
    // The tick, the count and the rows.
    void refreshUI();

    bool _isShowAll = false;
    std::vector<int> _allAdviserIdTab;
    std::vector<int>* _myAdviserGuidTab = nullptr;

    host::Sprite* _bgSpr = nullptr;
    host::Text* _countText = nullptr;
    host::Sprite* _allHookSprite = nullptr;
    host::Button* _allButton = nullptr;
    host::Button* _giftButton = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    void initData();
    void refreshCount();
    // Fills the rows again where the list stands.
    void reloadRows();
    void fillRow(host::Node& row, ptrdiff_t idx);

    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
