#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"

namespace harbor_test {

// A popup written the way the game's screens are: its own layout, widgets bound and the popup
// background added in onCreate, the centre popping in on enter, observers from enter to exit, a
// close button that plays the click sound first. It writes down what reaches it.
class TestScreenLayer : public harbor::baseLayer {
  public:
    static inline harbor::ResourceFilename<TestScreenLayer> RESOURCE_FILENAME{"TestScreenLayer.csb"};
    static std::shared_ptr<TestScreenLayer> create() { return harbor::createView<TestScreenLayer>(); }

    // The action the screen observes while it is entered.
    static constexpr int kObservedAction = 1004;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;
    void onCleanup() override;
    void onSocketReceived(const harbor::MessageEvent& event);

    // The hooks in the order they ran ("onCreate", "onEnter", ...), and the messages heard.
    std::vector<std::string> events;
    std::vector<int> heard;
    // Whether the layout was attached when onCreate ran.
    bool layoutAtCreate = false;

    host::Node* _centerPanel = nullptr;
    host::Button* _closeBtn = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    harbor::NodeArray<> _tabBtns;
};

}  // namespace harbor_test
