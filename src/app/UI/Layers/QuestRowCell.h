#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace host {
class Button;
class Node;
class ProgressTimer;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class ItemCell;

// A bar that fills from the left, made from an atlas frame, at 0 %.
std::shared_ptr<host::ProgressTimer> makeLeftFillBar(const std::string& frame);

// The row of the tasks window's lists ("Cell_Quest.csb"), shared by daily quests and achievement
// steps: name, two reward icons, progress text and bar, and a button that either only clicks,
// claims, or gives way to the claimed mark. Touches pass to the list.
class QuestRowCell : public baseLayer {
  public:
    enum State { NotComplete = 0, Claimable = 1, Claimed = 2 };

    static constexpr double kRowWidth = 683;
    static constexpr double kRowHeight = 120;
    static constexpr double kRewardScale = 0.5;
    static constexpr double kRewardStep = 85;

    void onCreate() override;

    host::Text* _questDesText = nullptr;
    host::Node* _progressPosNode = nullptr;
    host::Text* _progressText = nullptr;
    host::Node* _itemPosNode = nullptr;
    host::Button* _getRewardBtn = nullptr;
    host::Text* _btnText = nullptr;
    host::Sprite* _gotSpr = nullptr;
    host::ProgressTimer* _progressBar = nullptr;
    std::vector<ItemCell*> _rewardItemTab;

  protected:
    // Draws the row and answers its state.
    int drawRow(const std::string& nameKey, const std::vector<ItemPair>& rewards, double progress,
                double target, bool claimed);
    // The request of a press in the claimable state.
    virtual void claim() = 0;
    virtual int state() const = 0;

  private:
    TapMoveWatch _moveWatch;
};

// A holder of the list `table` at its next index with its row of class `Row` (named `name`): a
// reused one, or one made with its row.
template <class Row>
std::pair<std::shared_ptr<host::TableViewCell>, Row*> dequeueQuestRow(host::TableView& table,
                                                                      const char* name) {
    std::shared_ptr<host::TableViewCell> cell = table.dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = Row::create();
        row->setName(name);
        cell->addChild(row);
    }
    return {cell, dynamic_cast<Row*>(cell->getChildByName(name))};
}

}  // namespace harbor
