#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The result of a negotiated purchase step, shown at once after the request, whatever the reply
// will be: the step's reward from the tables and, at the ground's last step, the building it
// unlocks. Its close hands back to an open stage map, which moves its marks on.
class NegotiationOverLayer : public baseLayer {
  public:
    static inline ResourceFilename<NegotiationOverLayer> RESOURCE_FILENAME{"NegotiationOverLayer.csb"};
    static std::shared_ptr<NegotiationOverLayer> create() { return createView<NegotiationOverLayer>(); }

    // The reward row: frames 172 wide, centred on the screen's middle.
    static constexpr double kRewardY = 770;
    static constexpr double kFrameWidth = 172;
    static constexpr double kLightTurnSeconds = 3.0;

    // The centre of reward frame i (from 0) of `count`.
    static double rewardX(int i, int count);

    void onCreate() override;
    // Asserts the ground and the step.
    void setupUI();

    int _groundIdx = 0;
    int _stepIdx = 0;

    host::Sprite* _bgSprite = nullptr;
    host::Text* _unlockBuildingText = nullptr;
    host::Sprite* _unlockBuildingSprite = nullptr;
    host::Text* _unlockBuildingTitle = nullptr;
    host::Button* _closeButton = nullptr;
    host::Text* _nameText = nullptr;
    host::Sprite* _lightSprite = nullptr;

  private:
    void showUnlockedBuilding(bool lastStep);
    void addRewards(int dropId);
};

}  // namespace harbor
