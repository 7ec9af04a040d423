/*
 * Switches one window between two pages that share _pageNode. A tab press goes to refreshLayer(),
 * which restyles the tabs, hides the page of the old tab and shows or builds the page of the new
 * one. _menuType holds the current tab and _layersTab the pages built so far, so a page keeps its
 * state while the other is shown.
 */
#include "app/UI/Layers/QuestAndAchievedLayer.h"

#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/AchievedLayer.h"
#include "app/UI/Layers/QuestLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

const host::Color4B kChosenOutline{74, 129, 0, 255};
const host::Color4B kOtherOutline{0, 93, 125, 255};
constexpr int kOutlineWidth = 3;

// Where the two labels stand, by the chosen tab.
const std::map<int, std::map<int, host::Vec2>> kLabelPositions = {
    {QuestAndAchievedLayer::kDailyTab, {{1, {80, 45}}, {2, {80, 43}}}},
    {QuestAndAchievedLayer::kAchievedTab, {{1, {60, 40}}, {2, {60, 45}}}},
};

}  // namespace

void QuestAndAchievedLayer::onModuleLoad() {
    ScreenRegistry::add("QuestAndAchievedLayer", [] { return create(); });
}

void QuestAndAchievedLayer::onCreate() {
    baseLayer::onCreate();
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _backBtn = bindRequiredNode<host::Button>("_backBtn");
    _pageNode = bindRequiredNode("_pageNode");
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    bindNodeArrayByName("_menuBtn", _menuBtn);
    bindNodeArrayByName("_menuSpr", _menuSpr);
    bindNodeArrayByName("_menuText", _menuText);
    bindNodeArrayByName("_noticeSpr", _noticeSpr);

    PopupFrame::addBackground(*_blueBgImg);
    onButtonRelease(*_backBtn, [] { host::UIManager::getInstance()->dismissLayer(); });
    for (auto [tab, button] : _menuBtn) {
        // Each listener keeps its own copy of the tab number, since the press comes long after the
        // loop has ended.
        const int tag = tab;
        onButtonRelease(*button, [this, tag] {
            // A press on the tab already shown does nothing.
            if (tag != _menuType) refreshLayer(tag);
        });
    }
    for (auto [tab, dot] : _noticeSpr) dot->setVisible(false);
    // Comes last because it styles the bound tab nodes and adds the page to _pageNode. _menuType
    // is still 0 here, so there is no earlier page to hide.
    refreshLayer(kDailyTab);
}

void QuestAndAchievedLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void QuestAndAchievedLayer::refreshLayer(int menuType) {
    styleTabs(menuType);
    // Must run before _menuType is overwritten, as that still names the page to hide. The count()
    // test keeps operator[] from storing a null page for a tab not built yet.
    if (baseLayer* shown = _layersTab.count(_menuType) ? _layersTab[_menuType] : nullptr)
        shown->setVisible(false);
    _menuType = menuType;
    // A page built before is only made visible again. For the tab already shown, this undoes the
    // hiding just above.
    if (baseLayer* page = _layersTab.count(menuType) ? _layersTab[menuType] : nullptr) {
        page->setVisible(true);
        return;
    }
    std::shared_ptr<baseLayer> page;
    // Any number other than kDailyTab builds the achievements page.
    if (menuType == kDailyTab)
        page = QuestLayer::create();
    else
        page = AchievedLayer::create();
    // The map holds a plain pointer; the page lives on as a child of _pageNode once the local
    // shared pointer is gone.
    _layersTab[menuType] = page.get();
    _pageNode->addChild(page);
}

// Restyles both the chosen and the other tabs on each call, so no earlier look has to be undone.
// The label positions depend on the chosen tab: label 1 stands at (80, 45) for the daily tab and
// at (60, 40) for achievements.
void QuestAndAchievedLayer::styleTabs(int chosen) {
    const auto positions = kLabelPositions.find(chosen);
    for (auto [tab, picture] : _menuSpr)
        picture->setSpriteFrame(tab == chosen ? "ui_yeqian_0_0.png" : "ui_yeqian_0_1.png");
    for (auto [tab, label] : _menuText) {
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline(tab == chosen ? kChosenOutline : kOtherOutline, kOutlineWidth);
        // A tab number without positions still gets its colours; its labels stay where they are.
        if (positions == kLabelPositions.end()) continue;
        if (auto at = positions->second.find(tab); at != positions->second.end())
            label->setPosition(at->second);
    }
}

}  // namespace harbor
