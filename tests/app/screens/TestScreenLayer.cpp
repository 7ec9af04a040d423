/*
 * Records what happens to a popup screen so that a test can read it back. Each life-cycle hook
 * calls the base class first and then appends its own name to events. onCreate looks up the
 * widgets in the loaded layout, and between onEnter and onExit the screen is registered for one
 * message id, whose arrivals go into heard.
 */
#include "app/screens/TestScreenLayer.h"

#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/BgLayout.h"
#include "host/UIManager.h"
#include "host/ui/BindNode.h"

namespace harbor_test {

void TestScreenLayer::onCreate() {
    baseLayer::onCreate();
    events.push_back("onCreate");
    layoutAtCreate = getResourceNode() && getResourceNode()->getParent() == this;
    // With no layout the widget pointers stay null, yet the hook is already recorded and
    // layoutAtCreate is false.
    if (!getResourceNode()) return;
    _centerPanel = host::bindNodeByName(getResourceNode(), "_centerPanel");
    _ACT_CenterNode = _centerPanel;
    bindNodeArrayByName("_tabBtn", _tabBtns);

    _blueBgImg = host::bindNodeByName<host::ImageView>(getResourceNode(), "_blueBgImg");
    auto background = harbor::BgLayout::create();
    background->setContentSize(_blueBgImg->getContentSize());
    _blueBgImg->addChild(background);

    _closeBtn = host::bindNodeByName<host::Button>(getResourceNode(), "_closeBtn");
    _closeBtn->addClickEventListener([this](host::Widget*) {
        harbor::playButtonSound();
        host::UIManager::getInstance()->dismissSpecifiedLayer(this);
    });
}

void TestScreenLayer::onEnter() {
    baseLayer::onEnter();
    events.push_back("onEnter");
    doEnterAction();
    // Registered under this, the same key that onExit passes to take the observer off again.
    harbor::Net_Add_Observer(this, &TestScreenLayer::onSocketReceived, kObservedAction);
}

void TestScreenLayer::onExit() {
    baseLayer::onExit();
    events.push_back("onExit");
    harbor::Net_Remove_Observer(this);
}

void TestScreenLayer::onEnterTransitionFinish() {
    baseLayer::onEnterTransitionFinish();
    events.push_back("onEnterTransitionFinish");
}

void TestScreenLayer::onExitTransitionStart() {
    baseLayer::onExitTransitionStart();
    events.push_back("onExitTransitionStart");
}

void TestScreenLayer::onCleanup() {
    baseLayer::onCleanup();
    events.push_back("onCleanup");
}

void TestScreenLayer::onSocketReceived(const harbor::MessageEvent& event) {
    heard.push_back(event.actionId);
}

}  // namespace harbor_test
