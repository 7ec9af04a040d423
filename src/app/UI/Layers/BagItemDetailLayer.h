#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The detail of one item inside the bag: its icon, the count held, its description, the property
// an equipment raises and, for an item that can be sold, the sale of one unit at its fixed price.
// The server decides the sale; the detail redraws from its reply, or closes when the last unit is
// gone. One at a time, a child of the bag.
class BagItemDetailLayer : public baseLayer {
  public:
    static inline ResourceFilename<BagItemDetailLayer> RESOURCE_FILENAME{"BagItemDetailLayer.csb"};
    static std::shared_ptr<BagItemDetailLayer> create() { return createView<BagItemDetailLayer>(); }
    static BagItemDetailLayer* getInstance() { return _instance; }
    static void destroyInstance();
    // Takes the detail out of the bag and forgets the instance.
    void destroy7();

    ~BagItemDetailLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Fills the detail for _itemId; called again to redraw.
    void setupUI();

    int _itemId = 0;

    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Text* _titleText = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _sellButton = nullptr;
    host::Sprite* _itemSprite = nullptr;
    host::Text* _countValueText = nullptr;
    host::Text* _descText = nullptr;
    host::Text* _usageTitleText = nullptr;
    host::Text* _usageValueText = nullptr;
    host::Text* _priceText = nullptr;

  private:
    void onSellPressed();
    void showUsage();

    static inline BagItemDetailLayer* _instance = nullptr;
};

}  // namespace harbor
