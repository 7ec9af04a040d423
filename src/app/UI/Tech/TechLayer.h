#pragma once
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Tech/TechLayerUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class ScrollView;
class Sprite;
}  // namespace host

namespace harbor {

class TechTimeBtnCell;
class TechTimeCell;
struct MessageEvent;

// The tech tab's page, one at a time: a header per period stacked from the top of a scrolling
// list, with the tech tree of the one open period below its header. It opens on the player's
// period, redraws when the research is read again (1006) or ends (3334), and shows on opening
// the research-finished popup owed from while it was closed.
class TechLayer : public baseLayer, public TechLayerUI {
  public:
    static inline ResourceFilename<TechLayer> RESOURCE_FILENAME{"TechLayer.csb"};
    static std::shared_ptr<TechLayer> create() { return createView<TechLayer>(); }
    // Its set-up in the module load list: the main scene's tech tab opens it through the registry.
    static void onModuleLoad();
    // The open page, or nullptr.
    static TechLayer* getInstance();
    // Forgets the open page; one must be open.
    static void destroyInstance();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Removes the page and forgets it; it must be the open one.
    void destroy7();
    void presentTechStudyOverLayer(int techId) override;
    void onSocketReceived(const MessageEvent& event);

    // The open tree, then every header.
    void refreshUI();
    // Stacks the headers again and builds the open period's tree anew.
    void refreshAllTime();

    int _currentPeriod = 0;
    // The open period; -1 while every header is closed.
    int _chooseTime = -1;
    std::vector<TechTimeBtnCell*> _allTimeBtnTab;
    TechTimeCell* _techTimeCell = nullptr;
    host::Node* _techPosNode = nullptr;

    host::Sprite* _bgSprite2 = nullptr;
    host::ScrollView* _scrollView = nullptr;
    host::Node* _posNode = nullptr;

  private:
    void onTimeBtnPressed(int time);
};

}  // namespace harbor
