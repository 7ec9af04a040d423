#pragma once
#include <memory>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/MainSceneUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Node;
class Sprite;
class Text;
class ScrollView;
}  // namespace host

namespace harbor {

class BuildingLayer;

// The hub scene shown after the login: the city map in its scroll view, the top bar, and the
// holders of the tab pages, the resource panel and the flying harvest icons. One per run.
class MainScene : public baseLayer, public MainSceneUI {
  public:
    static inline ResourceFilename<MainScene> RESOURCE_FILENAME{"MainScene.csb"};
    static std::shared_ptr<MainScene> create() { return createView<MainScene>(); }

    // The host scene holding a new main scene, which becomes the instance.
    static std::shared_ptr<host::Node> createScene();
    // The main scene, or nullptr before createScene() has returned.
    static MainScene* getInstance();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    void refreshMoneyUI() override;
    void refreshResourceUI() override;
    void refreshPlayerUI();
    void refreshPlayerHeader();
    void initResourceUI();
    // The icon of a tap harvest flies from the ground widget to its count in the top bar.
    void flyResource(BuildingLayer* groundWidget);
    bool isResrouceDetailShowing() const;
    void showResourceDetail(bool isShow);

    // The tab bar drawn for the chosen tab.
    void refreshBottomButton();
    // Closes whichever tab page is open.
    void closeAll();
    void refreshMainQuest();
    void refreshTechNotice();
    void refreshAdviserNotice();
    void refreshUnionNotice();
    void refreshRecruitNotice();

    int _chooseMenu = 0;
    std::vector<int> _specialItemIdTab;
    host::ScrollView* _scrollView = nullptr;

    host::Text* _coinText = nullptr;
    host::Text* _diamondText = nullptr;
    host::Text* _heartText = nullptr;
    host::Text* _playerLevelText = nullptr;
    host::Sprite* _coinSprite = nullptr;
    host::Sprite* _diamondSprite = nullptr;
    NodeArray<host::Sprite> _specialItemSpr;
    NodeArray<host::Text> _specialItemValueText;
    NodeArray<host::Text> _speedText;
    host::Node* _headNode = nullptr;
    host::Node* _resourceDetailNode = nullptr;
    host::Node* _popDetailNode = nullptr;
    host::Node* _flyResourceNode = nullptr;

    NodeArray<host::Button> _bottomMenubutton;
    NodeArray<host::Sprite> _bottomMenuSprite;
    NodeArray<host::Text> _bottomMenuText;
    NodeArray<host::Sprite> _noticeSpr;
    host::Node* _mainQuestNode = nullptr;
    host::Button* _mainQuestInfoBtn = nullptr;
    host::Sprite* _questNoticeSpr = nullptr;

  private:
    void bindWidgets();
    void setupCityMap();
    // The map scroll view's inner container takes the map size of the current period.
    void sizeMapContainer();
    // The period the map was last built for: a period reply that moved the player to no new
    // period rebuilds nothing and shows no period-reached screen.
    int _mapPeriod = 0;
    host::Node* flyTarget(int itemId) const;

    // Subscribes onSocketReceived to every action the hub follows.
    void subscribeReactions();
    void bindControls();
    void onBottomMenuPressed(int tag);
    void showNotice(int tab, bool shown);
    // A tab page by its class name, added at (0, 0) to the page holder.
    void addPage(const char* screenName);
    // A screen by its class name, added at (0, 0) as a child of the main scene.
    void addScenePanel(const char* screenName, bool fill);
    void presentScreen(const char* screenName, bool flag);
    void maybeShowOfflineReport(const ServerMessage& msg);
    void showPeriodReached();

    inline static std::weak_ptr<MainScene> _instance;
};

}  // namespace harbor
