#pragma once
#include <cstdint>
#include <memory>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
}  // namespace host

namespace harbor {

struct MessageEvent;

// Opening one red packet: a tap on the closed packet asks the server, the opened packet shows
// what it held, and the next tap closes. One at a time; it takes every touch while shown.
class OpenRedPackageLayer : public baseLayer, public LiveInstance<OpenRedPackageLayer> {
  public:
    static inline ResourceFilename<OpenRedPackageLayer> RESOURCE_FILENAME{"OpenRedPackageLayer.csb"};
    static std::shared_ptr<OpenRedPackageLayer> create() { return createView<OpenRedPackageLayer>(); }

    static constexpr double kRewardX = 375;
    static constexpr double kRewardY = 500;
    // Out of sight for the look not shown.
    static constexpr double kAwayX = 10000;

    // Forgets the open popup; one must be open.
    static void destroyInstance();
    // Removes the popup from the screen stack wherever it lies, and forgets it.
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;
    void onSocketReceived(const MessageEvent& event);

    // The closed look, or the opened one without an item.
    void setupUI();
    // The opened look with the item got.
    void setupUI(int itemId, double itemCount);

    int64_t _ruid = 0;
    bool _isOpen = false;
    // Set after a failed opening: the next tap leaves instead of asking again.
    bool _bFailed = false;

    host::Button* _maskButton = nullptr;
    host::Node* _closeNode = nullptr;
    host::Node* _openNode = nullptr;
    host::Sprite* _diamondSprite = nullptr;
    host::Sprite* _coinSprite = nullptr;

  private:
    void onMaskPressed();
    void showLook(bool open);

    double _closeX = 0;
    double _openX = 0;
};

}  // namespace harbor
