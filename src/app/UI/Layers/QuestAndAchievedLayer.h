#pragma once
#include <map>
#include <memory>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The tasks window: daily quests on tab 1, achievements on tab 2. Each page is built the first
// time its tab is chosen and then only hidden and shown; only the back button closes the window.
class QuestAndAchievedLayer : public baseLayer {
  public:
    static inline ResourceFilename<QuestAndAchievedLayer> RESOURCE_FILENAME{"QuestAndAchievedLayer.csb"};
    static std::shared_ptr<QuestAndAchievedLayer> create() { return createView<QuestAndAchievedLayer>(); }
    // The main scene's tasks button presents it through the screen registry.
    static void onModuleLoad();

    static constexpr int kDailyTab = 1;
    static constexpr int kAchievedTab = 2;

    void onCreate() override;
    void onEnter() override;
    void refreshLayer(int menuType);

    int _menuType = 0;
    std::map<int, baseLayer*> _layersTab;

    host::ImageView* _blueBgImg = nullptr;
    host::Button* _backBtn = nullptr;
    host::Node* _pageNode = nullptr;
    NodeArray<host::Button> _menuBtn;
    NodeArray<host::Sprite> _menuSpr;
    NodeArray<host::Text> _menuText;
    NodeArray<host::Sprite> _noticeSpr;

  private:
    void styleTabs(int chosen);
};

}  // namespace harbor
