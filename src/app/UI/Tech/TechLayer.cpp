/*
 * Runs the tech page as one scrolled list: a header for each period and, under the chosen one,
 * that period's tech tree. onCreate() makes the headers once; refreshAllTime() rebuilds the tree
 * and places everything anew when the choice changes. Server messages take the lighter
 * refreshUI(), which refreshes the tree and headers without a new layout. _chooseTime holds the
 * open period or -1 for none, and _techTimeCell points to the tree on show or is null.
 */
#include "app/UI/Tech/TechLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Tech/TechStudyOverLayer.h"
#include "app/UI/Tech/TechTimeBtnCell.h"
#include "app/UI/Tech/TechTimeCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"

namespace harbor {

void TechLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<TechLayer>("TechLayer");
}

// Gives null when TechLayerUI has no instance and also when its instance is not a TechLayer.
TechLayer* TechLayer::getInstance() {
    return dynamic_cast<TechLayer*>(TechLayerUI::getInstance());
}

void TechLayer::destroyInstance() {
    TechLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "TechLayer:destroyInstance() - no tech page is open");
    open->leaveInstance();
}

void TechLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "TechLayer:destroy7() - this is not the open tech page");
    // Gives up the instance before the removal, since removeFromParent() may free this object.
    leaveInstance();
    removeFromParent();
}

void TechLayer::onCreate() {
    baseLayer::onCreate();
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _scrollView = bindRequiredNode<host::ScrollView>("_scrollView");
    _posNode = bindRequiredNode("_posNode");
    _scrollView->setScrollBarEnabled(false);
    auto techPosNode = host::Node::create();
    _techPosNode = techPosNode.get();
    _posNode->addChild(techPosNode);

    _currentPeriod = UserData::getInstance()->getPeriod();
    _chooseTime = _currentPeriod;
    const int periods = PeriodConfigManager::getInstance()->getSumPeriod();
    for (int time = 1; time <= periods; ++time) {
        auto header = TechTimeBtnCell::create();
        _posNode->addChild(header);
        // The parent keeps the headers alive and the table holds plain pointers. They stand in
        // period order, entry 0 being period 1, and refreshAllTime() relies on that.
        _allTimeBtnTab.push_back(header.get());
        header->setTime(time);
        host::Button* button = header->_timeBtn;
        button->setTag(time);
        button->setEnabled(true);
        // The list still scrolls when a drag starts on a header.
        button->setSwallowTouches(false);
        button->addTouchEventListener([this, time](host::Widget*, host::Widget::TouchEventType type) {
            if (type == host::Widget::TouchEventType::Ended) onTimeBtnPressed(time);
        });
    }
    refreshAllTime();
    _bgSprite2->setTexture("ui_bg_1_1.jpg");
}

void TechLayer::onEnter() {
    Net_Add_Observer(this, &TechLayer::onSocketReceived, K_SOCKET_STUDY_TECH_OVER);
    Net_Add_Observer(this, &TechLayer::onSocketReceived, K_SOCKET_GET_WORKING_TECH_BUILDING);
    TechManager& techs = *TechManager::getInstance();
    // A research that ended while the page was closed is announced now; the state is current.
    if (int owed = techs.getShowOverTechId(); owed > 0) {
        presentTechStudyOverLayer(owed);
        techs.resetShowOverTechId();
    } else {
        GameNetManager::getInstance()->requestGetWorkingTechCD();
    }
}

void TechLayer::onExit() {
    Net_Remove_Observer(this);
}

void TechLayer::presentTechStudyOverLayer(int techId) {
    auto popup = TechStudyOverLayer::create();
    host::UIManager::getInstance()->presentLayer(popup);
    popup->setTechId(techId);
}

void TechLayer::onSocketReceived(const MessageEvent& event) {
    // The tech state has taken the message already; its "ret" is not this page's business.
    if (event.actionId == K_SOCKET_STUDY_TECH_OVER || event.actionId == K_SOCKET_GET_WORKING_TECH_BUILDING)
        refreshUI();
}

void TechLayer::refreshUI() {
    if (_techTimeCell) _techTimeCell->refreshCell();
    for (TechTimeBtnCell* header : _allTimeBtnTab) header->refreshUI();
}

void TechLayer::refreshAllTime() {
    _techPosNode->removeAllChildren();
    // Cleared together with the tree it pointed to, or refreshUI() could follow it to a freed
    // cell.
    _techTimeCell = nullptr;
    // Laid out downwards from the top of the content: _posNode sits there once the height is known.
    double height = 0;
    for (size_t i = 0; i < _allTimeBtnTab.size(); ++i) {
        TechTimeBtnCell& header = *_allTimeBtnTab[i];
        const int time = static_cast<int>(i) + 1;
        // The height is added before placing, so each piece stands at the negative of the running
        // sum. If a header were 80 high and the tree 500, an open period 1 would stand at -80, its
        // tree at -580 and header 2 at -660.
        height += TechTimeBtnCell::kHeight;
        header.setPosition(0, -height);
        // Closed first, so the header of the earlier choice folds; with _chooseTime at -1 they all
        // stay closed.
        header.setState(false);
        if (time != _chooseTime) continue;
        header.setState(true);
        // A period without techs has no tree to draw (nor, as a rule, a tree layout).
        if (!TechConfigManager::getInstance()->getAllTechSheetByTime(time)) continue;
        char file[32];
        std::snprintf(file, sizeof file, "TechTimeCell%d.csb", time);
        // This name and TIME belong to the class, not to one cell, and create() is given no
        // period, so both have to be set just before it.
        TechTimeCell::RESOURCE_FILENAME = file;
        TechTimeCell::TIME = time;
        auto tree = TechTimeCell::create();
        height += tree->getContentSize().height;
        tree->setPosition(0, -height);
        _techPosNode->addChild(tree);
        _techTimeCell = tree.get();
    }
    const host::Size view = _scrollView->getContentSize();
    // At least the view's height, so a short list still starts at the top: 300 of content in a
    // view of 700 gives 700, and _posNode goes to 700.
    const double contentHeight = std::max(height, view.height);
    _scrollView->setInnerContainerSize({view.width, contentHeight});
    _posNode->setPosition(0, contentHeight);
}

void TechLayer::onTimeBtnPressed(int time) {
    playButtonSound();
    if (time == _chooseTime) {
        _chooseTime = -1;
        refreshAllTime();
    } else if (time - _currentPeriod >= 2) {
        // One period ahead may be opened: in period 3 a press on 4 passes on to the next test, a
        // press on 5 stops here.
        host::UIManager::getInstance()->showToast("未解锁");
    } else if (TechConfigManager::getInstance()->getAllTechSheetByTime(time)) {
        _chooseTime = time;
        refreshAllTime();
    } else {
        host::UIManager::getInstance()->showToast("暂未开放");
    }
}

}  // namespace harbor
