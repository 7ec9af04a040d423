#pragma once
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/scene/Geometry.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Text;
}  // namespace host

namespace harbor {

// The current main quest: its dialogue, name, rewards and progress, and the claim once the target
// is reached. A successful claim leaves it open on the next quest; only a touch that ends outside
// the panel closes it.
class MainQuestLayer : public baseLayer {
  public:
    static inline ResourceFilename<MainQuestLayer> RESOURCE_FILENAME{"MainQuestLayer.csb"};
    static std::shared_ptr<MainQuestLayer> create() { return createView<MainQuestLayer>(); }
    // The main scene's quest entry presents it through the screen registry.
    static void onModuleLoad();

    static constexpr double kRewardStep = 90;
    static constexpr double kRewardScale = 0.5;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshMainQuest();
    void onSocketReceived(const MessageEvent& event);
    // The panel's own rectangle, from its position up by its height, with no title band.
    host::Rect insideRect() const;

    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Text* _dialogueText = nullptr;
    host::Text* _questNameText = nullptr;
    host::Text* _progressText = nullptr;
    host::Text* _needSumText = nullptr;
    host::Button* _questGetBtn = nullptr;
    host::Node* _rewardPosNode = nullptr;
};

}  // namespace harbor
