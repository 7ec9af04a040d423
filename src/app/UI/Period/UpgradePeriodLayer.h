#pragma once
#include <memory>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/SetupUIScreen.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class ImageView;
class ScrollView;
class Text;
}  // namespace host

namespace harbor {

// The period upgrade screen of the period button: a scene panel over the main scene listing what
// leaving the period takes, with the upgrade (1022) enabled once all of it is met. It has no
// observer: the player state and the main scene handle the reply. One is open at a time.
class UpgradePeriodLayer : public baseLayer, public SetupUIScreen, public LiveInstance<UpgradePeriodLayer> {
  public:
    static inline ResourceFilename<UpgradePeriodLayer> RESOURCE_FILENAME{"UpgradePeriodLayer.csb"};
    static std::shared_ptr<UpgradePeriodLayer> create() { return createView<UpgradePeriodLayer>(); }
    // Its set-up in the module load list: the period button opens it through the registry.
    static void onModuleLoad();

    // Forgets the open screen; one must be open.
    static void destroyInstance();

    void onCreate() override;
    void onEnter() override;
    // Nothing to fill: the list is made with the screen.
    void setupUI() override {}
    // Removes the screen from the main scene and forgets it; it must be the open one.
    void destroy7();
    // Sizes the scroll content to the list as last laid out.
    void refreshExtendUI();

    host::Button* _buildButton = nullptr;
    host::Text* _buildText = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::ScrollView* _specScrollView = nullptr;
    host::Button* _closeButton = nullptr;

  private:
    void onUpgradePressed();
};

}  // namespace harbor
