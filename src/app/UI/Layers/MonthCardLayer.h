#pragma once
#include <memory>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Text;
}  // namespace host

namespace harbor {

class MonthCardSheet;

// The month card's popup over the recharge shop: its four benefits, its price and the buy
// button. The shop beneath answers the purchase; the popup stays open. Its buttons are silent.
class MonthCardLayer : public baseLayer {
  public:
    static inline ResourceFilename<MonthCardLayer> RESOURCE_FILENAME{"MonthCardLayer.csb"};
    static std::shared_ptr<MonthCardLayer> create() { return createView<MonthCardLayer>(); }

    void onCreate() override;
    void onEnter() override;

    const MonthCardSheet* _monthCardSheet = nullptr;

    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _rechargeBtn = nullptr;
    host::Text* _priceText = nullptr;
    NodeArray<host::Text> _desText;
};

}  // namespace harbor
