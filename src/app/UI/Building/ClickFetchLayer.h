#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class ProgressTimer;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The small ring over a tap-to-harvest building: how full its pool is, and a rising "+n" for
// each tap that takes something. It leaves 3 seconds after the last attempt.
class ClickFetchLayer : public baseLayer {
  public:
    static inline ResourceFilename<ClickFetchLayer> RESOURCE_FILENAME{"ClickFetchLayer.csb"};
    static std::shared_ptr<ClickFetchLayer> create() { return createView<ClickFetchLayer>(); }

    // The tag of the ring in the widget's _buildingNode, and of its pending removal.
    static constexpr int kRingTag = 4533;
    static constexpr int kRemoveActionTag = 2231;

    void onCreate() override;

    // The icon of the building's tap item.
    void setupUI();
    // Restarts the 3 seconds, shows the pool as it is now, and answers what a tap takes: the whole
    // per-tap amount, or 0 when the pool holds less.
    double tryToFetch();

    int _groundIdx = 0;
    host::Node* _rootNode = nullptr;
    host::Sprite* _bgSprite = nullptr;
    host::Sprite* _resourceSprite = nullptr;
    host::Text* _addText = nullptr;
    host::Sprite* _progressSprite = nullptr;
    host::ProgressTimer* _progressTimer = nullptr;

  private:
    void showAddLabel(double amount);
};

}  // namespace harbor
