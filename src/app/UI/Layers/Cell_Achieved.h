#pragma once
#include <memory>

#include "app/ConfigSheet/AchievedSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/Layers/QuestRowCell.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

// The current step of an achievement: progress worked out from the player's state, claimed by
// achievement and step. It shares the daily quest row's layout.
class Cell_Achieved : public QuestRowCell {
  public:
    static inline ResourceFilename<Cell_Achieved> RESOURCE_FILENAME{"Cell_Quest.csb"};
    static std::shared_ptr<Cell_Achieved> create() { return createView<Cell_Achieved>(); }

    void setAchievedSheet(SheetPtr<AchievedSheet> row);

    SheetPtr<AchievedSheet> _achievedSheet;
    int _achievedState = NotComplete;

  protected:
    void claim() override;
    int state() const override { return _achievedState; }
};

}  // namespace harbor
