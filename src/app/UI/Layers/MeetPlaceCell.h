#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class AdviserRecruitSheet;

// One recruit place of the recruiting page: its picture and emblem, the description, the
// tickets held, up to two draw buttons with their costs, and the wait for the next free draw.
// A draw that is not free is sent only when the place's ticket item covers the option's cost;
// the free one whenever it is ready. Touches pass through except on its buttons.
class MeetPlaceCell : public baseLayer {
  public:
    static inline ResourceFilename<MeetPlaceCell> RESOURCE_FILENAME{"MeetPlaceCell.csb"};
    static std::shared_ptr<MeetPlaceCell> create() { return createView<MeetPlaceCell>(); }
    static constexpr int kButtons = 2;

    void onCreate() override;
    void onExit() override;

    // Fills the place from its type's options, in table order; a third and later are not shown.
    void setSheetVec(const std::vector<std::shared_ptr<const AdviserRecruitSheet>>& options);
    // After a successful draw of this type: the tickets held, and the free draw read again unless
    // its countdown runs.
    void refreshUI();
    // One tick of the countdown, `delta` seconds after the last.
    void update(double delta) override;

    int _optainType = 0;
    int _costItemId = 0;
    // Seconds left of the running countdown; 0 or less when none runs.
    double _refreshCD = 0;
    int _schedulerId = -1;
    // Advisers drawn by the first option: the first button's label.
    int _firstCount = 0;
    // Whether the free draw is ready now: the first button then sends without tickets.
    bool _freeReady = false;
    // The option each button draws, by button index; 0 for a hidden button.
    std::array<int, kButtons + 1> _buttonOptainId{};

    host::Sprite* _bgSprite = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Text* _myCountText = nullptr;
    host::Text* _desText = nullptr;
    host::Node* _freeCDNode = nullptr;
    host::Text* _timeText = nullptr;
    host::Button* _addTicketBtn = nullptr;
    NodeArray<host::Button> _menuBtn;
    NodeArray<host::Text> _menuText;
    NodeArray<host::Sprite> _costSpr;
    NodeArray<host::Text> _costText;

  private:
    // The free draw from its end point: none, counting (the timer runs) or ready.
    void readFreeState();
    void showFreeReady();
    void startTimer();
    void stopTimer();
    void onMenuPressed(int button);
};

}  // namespace harbor
