#pragma once
#include <memory>

#include "app/ConfigSheet/DailyQuestSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Node;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class ItemCell;

// A progress box on the daily page's bar: its reward's icon, its target, a turning light and a
// claim button while it is reached and unclaimed, the claimed mark once claimed.
class Cell_TaskBox : public baseLayer {
  public:
    static inline ResourceFilename<Cell_TaskBox> RESOURCE_FILENAME{"Cell_TaskBox.csb"};
    static std::shared_ptr<Cell_TaskBox> create() { return createView<Cell_TaskBox>(); }

    static constexpr double kLightTurnSeconds = 2;

    void onCreate() override;
    void setQuestSheet(SheetPtr<DailyQuestSheet> row);
    void refreshProgress();

    SheetPtr<DailyQuestSheet> _taskSheet;
    int _boxId = 0;
    ItemCell* _rewardItem = nullptr;

    host::Node* _itemPosNode = nullptr;
    host::Text* _countText = nullptr;
    host::Sprite* _lightSpr = nullptr;
    host::Button* _boxBtn = nullptr;
    host::Sprite* _gotSpr = nullptr;
};

}  // namespace harbor
