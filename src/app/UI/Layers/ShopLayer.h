#pragma once
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ScrollView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The recharge shop: the listed mall offers three to a row, the days left on the month card, and
// the buttons of the month-card and first-recharge popups. A tap on an offer asks the server to
// buy it; what was bought shows in the reward popup. Presented on the screen stack, a new shop
// at every opening.
class ShopLayer : public baseLayer {
  public:
    static inline ResourceFilename<ShopLayer> RESOURCE_FILENAME{"ShopLayer.csb"};
    static std::shared_ptr<ShopLayer> create() { return createView<ShopLayer>(); }
    // Its set-up in the module load list: the main scene's "+" buttons open it.
    static void onModuleLoad();

    static constexpr int Count_In_Line = 3;
    static constexpr double kOfferSize = 250;
    static constexpr double kContentWidth = 750;
    static constexpr double kContentHeight = 1240;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The days left on the month card, as they stand now; no timer changes them.
    void refreshUI();
    void onSocketReceived(const MessageEvent& event);

    host::Sprite* _bgSpr = nullptr;
    host::Button* _closeButton = nullptr;
    host::ScrollView* _myScrollView = nullptr;
    host::Node* _itemPosNode = nullptr;
    host::Button* _infoBtn = nullptr;
    host::Text* _myDayText = nullptr;
    host::Button* _firstRewardBtn = nullptr;
    host::Sprite* _gotSpr = nullptr;

  private:
    void buildOffers();
};

}  // namespace harbor
