/*
 * Switches between three pages under one node and asks the server for their data. refreshLayer is
 * the one way to change tabs: it lays out the strip, hides the page of the old _menuType, and
 * shows the new page from _layerTable or makes it. The replies update the managers' lists, from
 * which the pages and the notice dot are drawn; the scene itself observes only the replies that
 * concern applications.
 */
#include "app/UI/Friend/FriendScene.h"

#include "app/CommonDef.h"
#include "app/Data/FriendsManager.h"
#include "app/GameNetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TabStrip.h"
#include "app/UI/Friend/ApplyFriendLayer.h"
#include "app/UI/Friend/FindFriendLayer.h"
#include "app/UI/Friend/FriendListLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

using namespace Menu_Type;
// The tabs' usual x, 171 apart.
constexpr TabStrip kTabs{123, 171};

}  // namespace

void FriendScene::onModuleLoad() {
    // Registers a factory, not a screen, so nothing is built until the registry is asked for this
    // name.
    ScreenRegistry::add("FriendScene", [] { return create(); });
}

void FriendScene::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(true);  // the main scene beneath takes no touch while the screen shows

    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _backBtn = bindRequiredNode<host::Button>("_backBtn");
    _pageNode = bindRequiredNode("_pageNode");
    _noticeSpr = bindRequiredNode<host::Sprite>("_noticeSpr");
    bindNodeArrayByName("_menuBtn", _menuBtn);
    bindNodeArrayByName("_menuText", _menuText);
    bindNodeArrayByName("_menuSpr", _menuSpr);

    PopupFrame::addBackground(*_blueBgImg);
    onButtonRelease(*_backBtn, [] { host::UIManager::getInstance()->dismissLayer(); });
    // A tab button that the layout lacks is skipped. The tag is captured by value, so each
    // listener keeps its own number.
    for (int tag : {Menu_FriendList, Menu_FriendFind, Menu_FriendApply})
        if (host::Button* tab = nodeAt(_menuBtn, tag))
            tab->addClickEventListener([this, tag](host::Widget*) { onMenuPressed(tag); });

    _menuType = 0;  // nothing shown yet, so that the first tab is made
    refreshLayer(Menu_FriendList);
}

// Sends the three requests each time the screen enters. The friend list and recommendation replies
// are not observed here, since the list and find pages register for those themselves.
void FriendScene::onEnter() {
    baseLayer::onEnter();
    GameNetManager& net = *GameNetManager::getInstance();
    net.requestMyFriendsList();
    net.requestApplyFriendsList();
    net.requestRecommondFriendsList();
    for (int action : {K_SOCKET_REQUEST_REFUSE_ADD_FRIEND, K_SOCKET_REQUEST_AGREE_ADD_FRIEND,
                       K_SOCKET_REQUEST_GET_APPLY_LIST})
        Net_Add_Observer(this, &FriendScene::onSocketReceived, action);
}

void FriendScene::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void FriendScene::onMenuPressed(int tag) {
    playButtonSound();
    // A press on the open tab clicks but rebuilds nothing.
    if (tag == _menuType) return;
    refreshLayer(tag);
}

void FriendScene::refreshLayer(int menuType) {
    kTabs.layout(_menuBtn, _menuText, _menuSpr, {Menu_FriendList, Menu_FriendFind, Menu_FriendApply},
                 menuType);
    // Must run before _menuType changes, because the old value is the key of the page to hide. On
    // the first call the key 0 has no page, so nothing is hidden.
    if (auto shown = _layerTable.find(_menuType); shown != _layerTable.end())
        shown->second->setVisible(false);
    _menuType = menuType;
    if (auto page = _layerTable.find(menuType); page != _layerTable.end()) {
        page->second->setVisible(true);
        return;
    }
    std::shared_ptr<baseLayer> page = makePage(menuType);
    if (!page) return;
    // The map keeps a plain pointer; once the local shared pointer is gone, the page lives through
    // its place under _pageNode.
    _layerTable[menuType] = page.get();
    _pageNode->addChild(page);
}

std::shared_ptr<baseLayer> FriendScene::makePage(int menuType) const {
    switch (menuType) {
        case Menu_FriendList:
            return FriendListLayer::create();
        case Menu_FriendFind:
            return FindFriendLayer::create();
        case Menu_FriendApply:
            return ApplyFriendLayer::create();
        default:
            return nullptr;
    }
}

// Looks at the manager's list, not at the reply: one application or more shows the dot, none hides
// it.
void FriendScene::onSocketReceived(const MessageEvent&) {
    // 1203, 1204 and 1205 alike, whatever their "ret".
    _noticeSpr->setVisible(!FriendsManager::getInstance()->getApplyFriendList().empty());
}

}  // namespace harbor
