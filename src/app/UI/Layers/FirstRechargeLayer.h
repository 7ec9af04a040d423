#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
}  // namespace host

namespace harbor {

// The first-recharge gift's popup over the recharge shop: up to three items of the gift, centred
// on their row. The client keeps no record of a first recharge, so it always shows the same
// preview; its recharge button only closes it. Its buttons are silent.
class FirstRechargeLayer : public baseLayer {
  public:
    static inline ResourceFilename<FirstRechargeLayer> RESOURCE_FILENAME{"FirstRechargeLayer.csb"};
    static std::shared_ptr<FirstRechargeLayer> create() { return createView<FirstRechargeLayer>(); }

    static constexpr int kShownItems = 3;
    static constexpr double kItemStep = 200;

    void onCreate() override;
    void onEnter() override;

    int _giftItemId = 0;

    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _itemPosNode = nullptr;
    host::Button* _rechargeBtn = nullptr;

  private:
    void showGiftItems();
};

}  // namespace harbor
