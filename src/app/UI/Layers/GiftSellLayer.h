#pragma once
#include <memory>

#include "app/UI/BaseComponent/CountPicker.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// Equipment sell: a chosen number of one piece for the currency its item record names. It and
// the detail beneath close as soon as the sale is sent; the bag answers the reply.
class GiftSellLayer : public baseLayer {
  public:
    static inline ResourceFilename<GiftSellLayer> RESOURCE_FILENAME{"GiftSellLayer.csb"};
    static std::shared_ptr<GiftSellLayer> create() { return createView<GiftSellLayer>(); }

    void onCreate() override;
    void onEnter() override;

    void setItemId(int id);
    void refreshSellMoneyUI();

    int _itemId = 0;
    double _price = 0;
    CountPicker _picker;

    host::Sprite* _iconSpr = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _countText = nullptr;
    host::Sprite* _sellItemSpr = nullptr;
    host::Text* _priceText = nullptr;
    host::Button* _sellBtn = nullptr;
    host::Button* _closeButton = nullptr;

  private:
    void sell();
};

}  // namespace harbor
