#pragma once
#include <memory>
#include <vector>

#include "app/ConfigSheet/DailyQuestSheet.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Node;
class ProgressTimer;
class Sprite;
class TableView;
}  // namespace host

namespace harbor {

class Cell_TaskBox;

// Tab 1 of the tasks window: the day's bar with its progress boxes, and the daily quests below,
// claimable ones first and claimed ones last. Redraws on each progress push and claim reply, also
// while hidden behind the achievements tab.
class QuestLayer : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<QuestLayer> RESOURCE_FILENAME{"QuestLayer.csb"};
    static std::shared_ptr<QuestLayer> create() { return createView<QuestLayer>(); }

    static constexpr double kListWidth = 683;
    static constexpr double kListHeight = 730;
    // A box stands this far left of its share's end, and this far below the bar.
    static constexpr double kBoxInsetX = 60;
    static constexpr double kBoxOffsetY = -10;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void sortTaskSheet();
    void refreshLayer();
    void initAllBox();
    void refreshAllBox();
    void onSocketReceived(const MessageEvent& event);

    std::vector<SheetPtr<DailyQuestSheet>> _taskSheetVec;
    std::vector<SheetPtr<DailyQuestSheet>> _sumQuestSheetTab;
    SheetPtr<DailyQuestSheet> _sumQuestMaxSheet;
    std::vector<Cell_TaskBox*> _boxObjTab;

    host::Sprite* _progressBgSpr = nullptr;
    host::Node* _allBoxNode = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::ProgressTimer* _progressBar = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
