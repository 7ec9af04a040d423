#pragma once
#include <memory>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/GiftDetailUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The equipment detail: the piece's big picture, name, stars and bonus, and the actions of the
// place it was opened from: compose and sell from the bag, change and take off from an adviser's
// slot, none from a compose place. Filled once; it follows no reply.
class GiftDetailLayer : public baseLayer, public GiftDetailUI, public LiveInstance<GiftDetailLayer> {
  public:
    static inline ResourceFilename<GiftDetailLayer> RESOURCE_FILENAME{"GiftDetailLayer.csb"};
    static std::shared_ptr<GiftDetailLayer> create() { return createView<GiftDetailLayer>(); }
    static void onModuleLoad();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void setItemData(int itemId, int adviserGuid) override;
    void setJustShowInfo() override;

    int _itemId = 0;
    int _adviserGuid = 0;

    host::Button* _closeButton = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _countText = nullptr;
    host::Node* _starPosNode = nullptr;
    host::Text* _propertyText = nullptr;
    host::Text* _propertyValueText = nullptr;
    host::Node* _sellNode = nullptr;
    host::Node* _myNode = nullptr;
    host::Button* _composeBtn = nullptr;
    host::Button* _sellBtn = nullptr;
    host::Button* _changeBtn = nullptr;
    host::Button* _takeOffBtn = nullptr;

  private:
    void showStars(int quality);
    void openCompose();
    void openSell();
    void changeEquipment();
    void takeOff();
};

}  // namespace harbor
