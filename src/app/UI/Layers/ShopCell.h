#pragma once
#include <memory>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class RechargeShopSheet;

// One offer of the recharge shop: its picture, its price in yuan and the amount it gives. A tap
// asks the server to buy it; a drag of the shop's list beneath buys nothing.
class ShopCell : public baseLayer {
  public:
    static inline ResourceFilename<ShopCell> RESOURCE_FILENAME{"ShopCell.csb"};
    static std::shared_ptr<ShopCell> create() { return createView<ShopCell>(); }

    void onCreate() override;
    // Shows the offer; nullptr hides the cell.
    void setShopSheet(const RechargeShopSheet* sheet);

    const RechargeShopSheet* _shopSheet = nullptr;

    host::Node* _scaleNode = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Text* _priceText = nullptr;
    host::Text* _itemCountText = nullptr;
    host::Button* _infoBtn = nullptr;

  private:
    void onInfoClicked();

    // Whether the touch moved more than 10 points.
    TapMoveWatch _isModed;
};

}  // namespace harbor
