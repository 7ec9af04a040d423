#pragma once
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class ItemSheet;
class ShopSheet;

// One offer of a market list. In the buy list it shows the goods with their price on the trade
// button; in the sell list what the player hands over on top and what the offer pays below. The
// sold-out overlay follows the day's trade records, redrawn after every trade reply.
class MarketGoodsCell : public baseLayer {
  public:
    static inline ResourceFilename<MarketGoodsCell> RESOURCE_FILENAME{"MarketGoodsCell.csb"};
    static std::shared_ptr<MarketGoodsCell> create() { return createView<MarketGoodsCell>(); }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Looks the offer `_goodsIdx` up; it must be in the offer table.
    void initSheet();
    // Whether today's trades of the offer in its list have reached the offer's limit.
    bool isSoldOut() const;
    void setupUI();
    void onSocketReceived(const MessageEvent& event);

    // Set by the screen before initSheet().
    int _goodsIdx = 0;
    int _placeIdx = 0;
    bool _isForSell = false;
    const ShopSheet* _shopSheet = nullptr;
    const ItemSheet* _itemSheet = nullptr;

    host::Sprite* _bgSprite = nullptr;
    host::Sprite* _iconSprite = nullptr;
    host::Text* _countText = nullptr;
    host::Button* _priceButton = nullptr;
    host::Text* _priceText = nullptr;
    host::Sprite* _coinSprite = nullptr;
    host::Text* _sellText = nullptr;
    host::Node* _topNode = nullptr;
    host::Sprite* _topCoinSprite = nullptr;
    host::Text* _topPriceText = nullptr;
    host::Node* _lockNode = nullptr;
};

}  // namespace harbor
