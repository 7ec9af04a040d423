#pragma once
#include <map>
#include <memory>

#include "app/ObserverRegistry.h"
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

// The tabs of the friend screen; the tab buttons carry these as their tags.
namespace Menu_Type {
constexpr int Menu_FriendList = 1;
constexpr int Menu_FriendFind = 2;
constexpr int Menu_FriendApply = 3;
}  // namespace Menu_Type

// The friend screen, modal on the screen stack: the friend list, finding players and the friend
// applications under three tabs, with a dot while anybody applies. Each opening asks for the
// three lists afresh. A page is made the first time its tab is chosen and is then only hidden
// and shown; hidden, it keeps redrawing from the replies. A new screen every press.
class FriendScene : public baseLayer {
  public:
    static inline ResourceFilename<FriendScene> RESOURCE_FILENAME{"FriendScene.csb"};
    static std::shared_ptr<FriendScene> create() { return createView<FriendScene>(); }
    // Its set-up in the module load list: the main scene's friend button opens it through the
    // screen registry.
    static void onModuleLoad();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshLayer(int menuType);
    void onSocketReceived(const MessageEvent& event);

    int _menuType = Menu_Type::Menu_FriendList;
    std::map<int, baseLayer*> _layerTable;  // the pages, owned by _pageNode

    host::ImageView* _blueBgImg = nullptr;
    host::Button* _backBtn = nullptr;
    host::Node* _pageNode = nullptr;
    host::Sprite* _noticeSpr = nullptr;
    NodeArray<host::Button> _menuBtn;
    NodeArray<host::Text> _menuText;
    NodeArray<host::Sprite> _menuSpr;

  private:
    void onMenuPressed(int tag);
    std::shared_ptr<baseLayer> makePage(int menuType) const;
};

}  // namespace harbor
