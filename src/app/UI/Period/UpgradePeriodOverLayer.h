#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Period/UpgradePeriodOverUI.h"

namespace host {
class Button;
class ScrollView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The period reached screen, presented after a period upgrade: the new period's name, the
// reward of the period left and the merge graph of the new city. It only shows; its close
// button dismisses it.
class UpgradePeriodOverLayer : public baseLayer, public UpgradePeriodOverUI {
  public:
    static inline ResourceFilename<UpgradePeriodOverLayer> RESOURCE_FILENAME{"UpgradePeriodOverLayer.csb"};
    static std::shared_ptr<UpgradePeriodOverLayer> create() { return createView<UpgradePeriodOverLayer>(); }
    // Its set-up in the module load list: the main scene opens it through the registry.
    static void onModuleLoad();

    static constexpr const char* kBackground = "ui_bg_1_0.jpg";
    static constexpr double kLightTurnSeconds = 3.0;
    // The reward row: frames of 172 points shown at 0.65, centred across the screen.
    static constexpr double kRewardY = 890;
    static constexpr double kRewardScale = 0.65;
    static constexpr double kRewardFrameWidth = 172 * kRewardScale;

    void onCreate() override;
    // Needs _newPeriod.
    void setupUI() override;

    // The centre of the k-th of n reward frames (k from 0).
    static double rewardFrameX(int k, int n);

    host::Sprite* _bgSprite = nullptr;
    host::Button* _closeButton = nullptr;
    host::Text* _titleText = nullptr;
    host::Sprite* _lightSprite = nullptr;
    host::ScrollView* _achievementScrollView = nullptr;

  private:
    void showReward(int dropId);
    void showGraph();
};

}  // namespace harbor
