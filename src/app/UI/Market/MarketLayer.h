#pragma once
#include <memory>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/SetupUIScreen.h"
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

class MarketGoodsCell;
class MessageValue;

// The market: the buy list and the sell list of the player's period, each with its manual
// refresh and the countdown to its renewal. The server names the offers of each list and
// decides every trade and refresh; the screen asks for a list again when its countdown runs out.
// A scene panel of the main scene, one at a time.
class MarketLayer : public baseLayer, public SetupUIScreen {
  public:
    static inline ResourceFilename<MarketLayer> RESOURCE_FILENAME{"MarketLayer.csb"};
    static std::shared_ptr<MarketLayer> create() { return createView<MarketLayer>(); }
    static MarketLayer* getInstance() { return _instance; }
    static void destroyInstance();
    // Takes the panel out of the main scene and forgets the instance.
    void destroy7();
    // Its set-up in the module load list: the main scene's market button opens it.
    static void onModuleLoad();

    ~MarketLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The countdowns and the refresh buttons as the state stands; the opener calls it once.
    void setupUI() override;
    // Asks for the lists that the player's period has offers in.
    void tryToRequestGoods();
    void onSocketReceived(const MessageEvent& event);

    // Rebuilds a list from the server's offer ids; ids the offer table lacks are left out.
    void refreshGoods(const MessageValue& goodsIds, int shopType);
    void addGoods(int goodsIdx, int shopType, int placeIdx);
    void addCell(MarketGoodsCell& cell);
    void refreshRefreshButtonUI();
    void refreshTimer();
    void update(double delta);

    // Seconds to each list's renewal; -1 until a list reply gives one.
    double _buyCD = -1;
    double _sellCD = -1;
    double _timer = 0;
    int _schedulerId = -1;

    host::ImageView* _bgImg = nullptr;
    host::Node* _touchNode = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _buyGoodsNode = nullptr;
    host::Node* _sellGoodsNode = nullptr;
    host::ImageView* _buyBlueBgImg = nullptr;
    host::ImageView* _sellBlueBgImg = nullptr;
    host::Button* _buyRefreshButton = nullptr;
    host::Button* _sellRefreshButton = nullptr;
    host::Text* _buyRefreshText = nullptr;
    host::Text* _sellRefreshText = nullptr;
    host::Sprite* _buyDiamondSprite = nullptr;
    host::Sprite* _sellDiamondSprite = nullptr;
    host::Text* _buyDiamondCountText = nullptr;
    host::Text* _sellDiamondCountText = nullptr;
    host::Text* _buyRefreshCDTitleText = nullptr;
    host::Text* _sellRefreshCDTitleText = nullptr;
    host::Text* _buyRefreshCDValueText = nullptr;
    host::Text* _sellRefreshCDValueText = nullptr;

  private:
    // The nodes of one list, by list type.
    struct ListNodes {
        host::Node* goods;
        host::Button* refreshButton;
        host::Text* refreshText;
        host::Sprite* diamondSprite;
        host::Text* diamondCountText;
        host::Text* cdTitleText;
        host::Text* cdValueText;
        double* cd;
    };
    ListNodes listNodes(int shopType);

    void onListReply(const MessageEvent& event);
    void onRefreshReply(const MessageEvent& event);
    void onTradeReply(const MessageEvent& event);
    void onRefreshPressed(int shopType);

    static inline MarketLayer* _instance = nullptr;
};

}  // namespace harbor
