#pragma once
#include <memory>

#include "app/ConfigSheet/DailyQuestSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/Layers/QuestRowCell.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

// A daily quest of the tasks window: progress from the day's counters, claimed by quest and step.
class Cell_Quest : public QuestRowCell {
  public:
    static inline ResourceFilename<Cell_Quest> RESOURCE_FILENAME{"Cell_Quest.csb"};
    static std::shared_ptr<Cell_Quest> create() { return createView<Cell_Quest>(); }

    void setTaskSheet(SheetPtr<DailyQuestSheet> row);

    SheetPtr<DailyQuestSheet> _taskSheet;
    int _taskState = NotComplete;

  protected:
    void claim() override;
    int state() const override { return _taskState; }
};

}  // namespace harbor
