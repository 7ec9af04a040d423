#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The header of one section of the period requirements: its name, what the player has against
// what is needed, and for the building and tech sections the fold toggle. Its creator sets _type,
// then calls setupUI(). It lets touches through to the scroll view beneath.
class UpgradePeriodTitleLayer : public baseLayer {
  public:
    static inline ResourceFilename<UpgradePeriodTitleLayer> RESOURCE_FILENAME{"UpgradePeriodTitleLayer.csb"};
    static std::shared_ptr<UpgradePeriodTitleLayer> create() { return createView<UpgradePeriodTitleLayer>(); }

    // Section kinds.
    static constexpr int kMainQuest = 1;
    static constexpr int kBuilding = 2;
    static constexpr int kTech = 3;
    // The arrow while open and while closed.
    static constexpr double kOpenRotation = 270;
    static constexpr double kClosedRotation = 90;

    void onCreate() override;

    void setupUI();
    // Turns the arrow to the fold's state.
    void refreshExtendUI();

    int _type = 0;
    bool _isExtend = false;
    host::Text* _titleText = nullptr;
    host::Text* _ownText = nullptr;
    host::Text* _specText = nullptr;
    host::Sprite* _arrowSprite = nullptr;
    host::Button* _extendButton = nullptr;

  private:
    void onExtendPressed();
};

}  // namespace harbor
