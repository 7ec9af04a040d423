#pragma once
#include "app/CommonDef.h"
#include "app/ObserverRegistry.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"

namespace harbor {

// A popup that the main scene adds as a scene panel, one at a time: `_instance` holds the open
// one, destroy7() takes it away. It closes by its close and confirm buttons and by a tap outside
// its panel; while it is open, a successful street-event reward closes it too, so that the
// reward popup is not hidden behind it.
template <class Popup>
class ScenePanelPopup : public baseLayer {
  public:
    static Popup* getInstance() { return _instance; }
    ~ScenePanelPopup() override {
        if (_instance == this) _instance = nullptr;
    }

    void onCreate() override {
        baseLayer::onCreate();
        _instance = static_cast<Popup*>(this);
        PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
        _sureButton = host::bindNodeByName<host::Button>(getResourceNode(), "_sureButton");
        if (_sureButton) {
            _sureButton->addClickEventListener([this](host::Widget*) {
                playButtonSound();
                destroy7();
            });
        }
    }
    void onEnter() override {
        baseLayer::onEnter();
        Net_Add_Observer(this, &ScenePanelPopup::onSocketReceived, K_SOCKET_EVENT_REWARD);
        doEnterAction();
    }
    void onExit() override {
        baseLayer::onExit();
        Net_Remove_Observer(this);
    }
    void destroy7() {
        if (_instance == this) _instance = nullptr;
        removeFromParent();
    }
    void onSocketReceived(const MessageEvent& event) {
        if (event.actionId == K_SOCKET_EVENT_REWARD && event.msg().succeeded()) destroy7();
    }

    host::Button* _sureButton = nullptr;

  private:
    static inline Popup* _instance = nullptr;
};

}  // namespace harbor
