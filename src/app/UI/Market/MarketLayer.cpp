/*
 * Runs the market screen with its buy list and its sell list. Entering it subscribes to the
 * replies, starts the timer and requests the lists for which the player's period has offers; the
 * replies then bring the cells, the countdowns and the state of the refresh buttons. Both lists
 * share their code through listNodes(), which maps a list type to its nodes and its countdown. A
 * countdown is -1 until the server sends one, runs down in update() and at 0 makes its list ask
 * again. _instance points at the screen created last until that screen goes.
 */
#include "app/UI/Market/MarketLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/ShopManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Market/MarketGoodsCell.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr int kSlotsInRow = 5;
constexpr double kSlotStepX = 136;
constexpr double kSlotStepY = 250;
constexpr double kFirstRowY = 10;
constexpr double kCurrencyScale = 0.4;
// Where the refresh label sits on its button: alone when free, beside the price when paid.
constexpr double kFreeLabelX = 83;
constexpr double kPaidLabelX = 129;
constexpr const char* kFreeLabel = "免费刷新";
constexpr const char* kPaidLabel = "刷新";

// Checked before a type from the server or the offer table is used, because listNodes() takes
// everything but the sell list for the buy list.
bool isListType(int shopType) {
    return shopType == ShopManager::kBuyList || shopType == ShopManager::kSellList;
}

// The list type a reply names in "STP", or none (logged) for anything else.
std::optional<int> listTypeOf(const ServerMessage& msg, const char* reply) {
    // A missing or non-integer value and an integer that is neither list type end the same way:
    // logged, with no list returned.
    std::optional<int> shopType = msg["STP"].toInt();
    if (shopType && isListType(*shopType)) return shopType;
    host::log(std::string("MarketLayer ") + reply + ": \"STP\" names no list, ignored");
    return std::nullopt;
}

}  // namespace

void MarketLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<MarketLayer>("MarketLayer");
}

void MarketLayer::destroyInstance() {
    _instance = nullptr;
}

void MarketLayer::destroy7() {
    // The comparison keeps an older screen from clearing the pointer to a newer one. Leaving the
    // parent comes last, as it may drop the last reference to this screen.
    if (_instance == this) destroyInstance();
    removeFromParent();
}

MarketLayer::~MarketLayer() {
    // Covers a screen that goes without destroy7(); after destroy7() the pointer no longer matches
    // and nothing happens.
    if (_instance == this) destroyInstance();
}

void MarketLayer::onCreate() {
    baseLayer::onCreate();
    _instance = this;
    _schedulerId = -1;
    _timer = 0;
    // -1 stands for no countdown known yet: nothing is shown and nothing ticks. Starting from 0
    // would make update() request the list every second.
    _buyCD = -1;
    _sellCD = -1;

    // The frame binds the panel, the centre, the close button and the close by an outside tap,
    // and takes every touch from the main scene beneath.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _closeButton = frame.closeButton;
    HARBOR_ASSERT(_touchNode && _bgImg && _closeButton && _ACT_CenterNode,
                  "MarketLayer: the layout lacks a node of the popup frame");

    _buyGoodsNode = bindRequiredNode("_buyGoodsNode");
    _sellGoodsNode = bindRequiredNode("_sellGoodsNode");
    _buyBlueBgImg = bindRequiredNode<host::ImageView>("_buyBlueBgImg");
    _sellBlueBgImg = bindRequiredNode<host::ImageView>("_sellBlueBgImg");
    _buyRefreshButton = bindRequiredNode<host::Button>("_buyRefreshButton");
    _sellRefreshButton = bindRequiredNode<host::Button>("_sellRefreshButton");
    _buyRefreshText = bindRequiredNode<host::Text>("_buyRefreshText");
    _sellRefreshText = bindRequiredNode<host::Text>("_sellRefreshText");
    _buyDiamondSprite = bindRequiredNode<host::Sprite>("_buyDiamondSprite");
    _sellDiamondSprite = bindRequiredNode<host::Sprite>("_sellDiamondSprite");
    _buyDiamondCountText = bindRequiredNode<host::Text>("_buyDiamondCountText");
    _sellDiamondCountText = bindRequiredNode<host::Text>("_sellDiamondCountText");
    _buyRefreshCDTitleText = bindRequiredNode<host::Text>("_buyRefreshCDTitleText");
    _sellRefreshCDTitleText = bindRequiredNode<host::Text>("_sellRefreshCDTitleText");
    _buyRefreshCDValueText = bindRequiredNode<host::Text>("_buyRefreshCDValueText");
    _sellRefreshCDValueText = bindRequiredNode<host::Text>("_sellRefreshCDValueText");

    PopupFrame::addBackground(*_buyBlueBgImg);
    PopupFrame::addBackground(*_sellBlueBgImg);
    for (int shopType : {ShopManager::kBuyList, ShopManager::kSellList}) {
        // The type is captured by value, since the loop variable is gone by the time a click
        // arrives.
        listNodes(shopType).refreshButton->addClickEventListener(
            [this, shopType](host::Widget*) { onRefreshPressed(shopType); });
    }
}

void MarketLayer::onEnter() {
    baseLayer::onEnter();
    // Subscribed before tryToRequestGoods() below, so that the replies to its requests find a
    // listener.
    Net_Add_Observer(this, &MarketLayer::onSocketReceived, K_SOCKET_NEW_DAY_COME);
    Net_Add_Observer(this, &MarketLayer::onSocketReceived, K_SOCKET_GET_MARKET_GOODS_LIST);
    Net_Add_Observer(this, &MarketLayer::onSocketReceived, K_SOCKET_REFRESH_MARKET_GOODS);
    Net_Add_Observer(this, &MarketLayer::onSocketReceived, K_SOCKET_SHOP_BUY);
    doEnterAction();
    // update() is handed the time passed since its last call and finds the whole seconds itself.
    _schedulerId = schedule([this](double delta) { update(delta); }, 0);
    tryToRequestGoods();
}

void MarketLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
    // The scheduled function holds `this`, so it has to stop when the screen leaves. The id goes
    // back to -1 so that it is not used for a second unschedule.
    if (_schedulerId > 0) unschedule(_schedulerId);
    _schedulerId = -1;
}

void MarketLayer::setupUI() {
    refreshTimer();
    refreshRefreshButtonUI();
}

// The struct is a copy, but its `cd` points at _buyCD or _sellCD itself, so writing through it
// changes the screen's countdown.
MarketLayer::ListNodes MarketLayer::listNodes(int shopType) {
    if (shopType == ShopManager::kSellList) {
        return {_sellGoodsNode,        _sellRefreshButton,      _sellRefreshText,        _sellDiamondSprite,
                _sellDiamondCountText, _sellRefreshCDTitleText, _sellRefreshCDValueText, &_sellCD};
    }
    return {_buyGoodsNode,        _buyRefreshButton,      _buyRefreshText,        _buyDiamondSprite,
            _buyDiamondCountText, _buyRefreshCDTitleText, _buyRefreshCDValueText, &_buyCD};
}

void MarketLayer::tryToRequestGoods() {
    const int period = UserData::getInstance()->getPeriod();
    const auto* offers = ShopSheetManager::getInstance()->getAllShopSheetByTime(period);
    // Without offers for the period nothing is requested, and the cells already shown stay.
    if (!offers) return;
    bool hasBuy = false;
    bool hasSell = false;
    // One offer of a type is enough to request that list. The request names the list only; which
    // offers appear is decided by the ids in the reply.
    for (const auto& offer : *offers) {
        HARBOR_ASSERT(isListType(offer->_shopType), "MarketLayer: offer " + std::to_string(offer->_shopId) +
                                                        " of period " + std::to_string(period) +
                                                        " has list type " + std::to_string(offer->_shopType));
        (offer->_shopType == ShopManager::kBuyList ? hasBuy : hasSell) = true;
    }
    GameNetManager* net = GameNetManager::getInstance();
    if (hasBuy) net->requestGetMarketGoodsList(ShopManager::kBuyList);
    if (hasSell) net->requestGetMarketGoodsList(ShopManager::kSellList);
}

void MarketLayer::onSocketReceived(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_NEW_DAY_COME:
            // The day's records are cleared already; the new lists bring the free refreshes back.
            tryToRequestGoods();
            break;
        case K_SOCKET_GET_MARKET_GOODS_LIST:
            onListReply(event);
            break;
        case K_SOCKET_REFRESH_MARKET_GOODS:
            onRefreshReply(event);
            break;
        case K_SOCKET_SHOP_BUY:
            onTradeReply(event);
            break;
        default:
            break;
    }
}

void MarketLayer::onListReply(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    const MessageValue countdowns = msg["SCD"];
    // Takes the entries whose key is a number; a smaller count than the whole object means that
    // some other key was left out, which is logged once.
    const auto entries = countdowns.numericEntries();
    if (entries.size() != countdowns.size())
        host::log("MarketLayer 1033: a key of \"SCD\" is not a list type, ignored");
    // Each entry is judged by itself, so a bad one is skipped while the other list still gets its
    // countdown.
    for (const auto& [shopType, value] : entries) {
        std::optional<double> seconds = value.toNumber();
        if (!isListType(shopType) || !seconds) {
            host::log("MarketLayer 1033: \"SCD\" entry " + std::to_string(shopType) + " ignored");
            continue;
        }
        *listNodes(shopType).cd = *seconds;
    }
    refreshTimer();
    // The countdowns are stored by now, so they take effect even if the reply names no list or
    // carries no offers.
    if (std::optional<int> shopType = listTypeOf(msg, "1033")) refreshGoods(msg["SL"], *shopType);
    // Has to follow refreshGoods(), because the buttons' visibility depends on the number of
    // cells.
    refreshRefreshButtonUI();
}

void MarketLayer::onRefreshReply(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    if (!msg.succeeded()) {
        // The button stays off until the market is opened again.
        G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Fail));
        return;
    }
    std::optional<int> shopType = listTypeOf(msg, "1034");
    if (!shopType) return;
    // Undoes the switch-off made by onRefreshPressed(), for the list named in the reply only.
    listNodes(*shopType).refreshButton->setEnabled(true);
    ShopManager* records = ShopManager::getInstance();
    // Counted here before refreshRefreshButtonUI() reads it, so that the label changes to the paid
    // one right after the last free refresh.
    records->setRefreshRecord(*shopType, records->getRefreshRecordCount(*shopType) + 1);
    refreshGoods(msg["SL"], *shopType);
    refreshRefreshButtonUI();
}

// Only presents the result of the trade; the cells hear the same reply and redraw themselves.
void MarketLayer::onTradeReply(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    if (msg.succeeded())
        CommonRewardLayer::presentDropItemsOf(K_SOCKET_SHOP_BUY);
    else
        G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Fail));
}

void MarketLayer::refreshGoods(const MessageValue& goodsIds, int shopType) {
    // Anything but an array keeps the present cells. An empty array clears them, and the callers'
    // refreshRefreshButtonUI() then hides the button.
    if (!goodsIds.isArray()) {
        host::log("MarketLayer: no offer list \"SL\" for list " + std::to_string(shopType) + ", list kept");
        return;
    }
    listNodes(shopType).goods->removeAllChildren();
    ShopSheetManager* offers = ShopSheetManager::getInstance();
    int placeIdx = 0;
    for (const MessageValue& element : goodsIds.elements()) {
        std::optional<int> goodsIdx = element.toInt();
        // Unknown ids are sorted out here because initSheet() asserts that the offer exists.
        if (!goodsIdx || *goodsIdx <= 0 || !offers->getShopSheetById(*goodsIdx)) {
            host::log("MarketLayer: offer " +
                      (element.present() ? element.raw()->dump() : std::string("null")) + " of list " +
                      std::to_string(shopType) + " is not in the offer table, skipped");
            continue;
        }
        // The place rises only for an accepted offer, so a skipped one leaves no gap: a known, an
        // unknown and another known id take places 1 and 2.
        addGoods(*goodsIdx, shopType, ++placeIdx);
    }
}

void MarketLayer::addGoods(int goodsIdx, int shopType, int placeIdx) {
    auto cell = MarketGoodsCell::create();
    cell->_goodsIdx = goodsIdx;
    cell->_placeIdx = placeIdx;
    cell->_isForSell = shopType == ShopManager::kSellList;
    // The order matters: initSheet() needs _goodsIdx, addCell() needs _placeIdx and _isForSell,
    // and setupUI() needs the sheet that initSheet() found.
    cell->initSheet();
    addCell(*cell);
    cell->setupUI();
}

void MarketLayer::addCell(MarketGoodsCell& cell) {
    const int i = cell._placeIdx;
    // Places count from 1, five to a row, with later rows further down. Place 1 is at (0, 10),
    // place 5 at (544, 10), and place 7 is the second of the second row at (136, -240).
    cell.setPosition(((i - 1) % kSlotsInRow) * kSlotStepX, kFirstRowY - ((i - 1) / kSlotsInRow) * kSlotStepY);
    listNodes(cell._isForSell ? ShopManager::kSellList : ShopManager::kBuyList)
        .goods->addChild(cell.shared());
}

void MarketLayer::refreshRefreshButtonUI() {
    const ShopManager& records = *ShopManager::getInstance();
    for (int shopType : {ShopManager::kBuyList, ShopManager::kSellList}) {
        const ShopCDSheet* rule = ShopSheetManager::getInstance()->getShopCDSheetById(shopType);
        HARBOR_ASSERT(rule != nullptr,
                      "MarketLayer: no refresh rule for list type " + std::to_string(shopType));
        const ListNodes nodes = listNodes(shopType);
        // A list without cells offers no refresh, so its button is hidden.
        nodes.refreshButton->setVisible(nodes.goods->getChildrenCount() > 0);
        nodes.diamondCountText->setString(numberText(rule->_costPrice));
        nodes.diamondSprite->setSpriteFrame(getItemPic(rule->_costType));
        nodes.diamondSprite->setScale(kCurrencyScale);
        // With two free refreshes a day, counts 0 and 1 are free and 2 is paid; a rule with no
        // free times always shows the price.
        const bool free = rule->_freeTimes > 0 && records.getRefreshRecordCount(shopType) < rule->_freeTimes;
        nodes.refreshText->setString(free ? kFreeLabel : kPaidLabel);
        nodes.refreshText->setPositionX(free ? kFreeLabelX : kPaidLabelX);
        nodes.diamondSprite->setVisible(!free);
        nodes.diamondCountText->setVisible(!free);
    }
}

void MarketLayer::refreshTimer() {
    for (int shopType : {ShopManager::kBuyList, ShopManager::kSellList}) {
        const ListNodes nodes = listNodes(shopType);
        // Both -1 (unknown) and 0 (due) hide the title and the value.
        const bool running = *nodes.cd > 0;
        nodes.cdTitleText->setVisible(running);
        nodes.cdValueText->setVisible(running);
        if (running) nodes.cdValueText->setString(formatTimeToShort(*nodes.cd));
    }
}

void MarketLayer::update(double delta) {
    // Going from 0.9 to 1.1 changes the floor from 0 to 1 and counts one second; going from 1.1 to
    // 1.9 changes nothing.
    const double before = _timer;
    _timer += delta;
    // One step per whole second reached, however long the frame.
    if (std::floor(before) == std::floor(_timer)) return;
    // The lower bound makes a fraction end at exactly 0, which the tests below compare with: 0.4
    // becomes 0, not -0.6. An unknown countdown of -1 is left alone and so triggers no request.
    for (double* cd : {&_buyCD, &_sellCD})
        if (*cd > 0) *cd = std::max(0.0, *cd - 1);
    refreshTimer();
    // A list whose renewal is due asks every second until a reply brings a new countdown.
    GameNetManager* net = GameNetManager::getInstance();
    if (_buyCD == 0) net->requestGetMarketGoodsList(ShopManager::kBuyList);
    if (_sellCD == 0) net->requestGetMarketGoodsList(ShopManager::kSellList);
}

void MarketLayer::onRefreshPressed(int shopType) {
    playButtonSound();
    // The server decides whether the player can pay.
    GameNetManager::getInstance()->requestRefreshMarketGoods(shopType);
    // Off until a successful reply for this list, so that further presses send no second request
    // while the first is under way.
    listNodes(shopType).refreshButton->setEnabled(false);
}

}  // namespace harbor
