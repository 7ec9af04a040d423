#pragma once
#include <memory>
#include <vector>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/scene/Geometry.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
}  // namespace host

namespace harbor {

class Cell_ShowCard;
class MeetPlaceCell;
struct MessageEvent;

// The page of the recruit tab, one at a time: a place per recruit type, stacked downward. A
// successful draw redraws its place; the advisers it brings are dealt as face-down cards on an
// overlay, turned one by one or all at once, and a further tap on the overlay closes it.
class MeetLayer : public baseLayer, public LiveInstance<MeetLayer> {
  public:
    static inline ResourceFilename<MeetLayer> RESOURCE_FILENAME{"MeetLayer.csb"};
    static std::shared_ptr<MeetLayer> create() { return createView<MeetLayer>(); }
    // Its set-up in the module load list: the main scene's recruit tab opens it by name.
    static void onModuleLoad();

    // Points between two places.
    static constexpr double kPlaceSpacing = 269;
    static constexpr int kSlots = 10;
    // A single card rises to the centre in this time.
    static constexpr double kSingleMove = 0.5;
    // Each card of a multi-card deal waits this much longer than the one before.
    static constexpr double kDealStep = 0.05;
    // After an open-all, the overlay closes only after the turns have ended.
    static constexpr double kOpenAllWait = 0.7;

    // Asserts that a page is open.
    static void destroyInstance();
    // Removes the page and forgets it; it must be the open one.
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // The ten slots of a multi-card deal, around the card parent's origin.
    void initAllPos();
    // Deals `count` cards for the first ids of _allCardIdTab, replacing the last reveal.
    void showOpenCard(int count);
    // Turns every face-down card.
    void openAllCard();

    std::vector<MeetPlaceCell*> _allOptainTab;
    std::vector<int> _allCardIdTab;
    std::vector<Cell_ShowCard*> _cardObjTab;
    std::vector<host::Vec2> _allCardPosTab;
    bool _bOpendAll = false;

    host::Sprite* _bgSpr = nullptr;
    host::Node* _cellPosNode = nullptr;
    host::Node* _mask = nullptr;
    host::Node* _cardParentNode = nullptr;
    host::Button* _swallowBtn = nullptr;

  private:
    void onRecruitReply(const MessageEvent& event);
    void onNewAdvisers(const MessageEvent& event);
    void onOverlayTapped();
};

}  // namespace harbor
