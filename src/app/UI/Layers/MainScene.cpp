#include "app/UI/Layers/MainScene.h"

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/ResourceDetailLayer.h"
#include "host/Log.h"
#include "host/actions/ActionEase.h"
#include "host/actions/MoveTo.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/Sequence.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/ui/BindNode.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TScene.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr const char* kAtlases[] = {"main_scene.plist", "main_city.plist", "Tech.plist", "girl1.plist",
                                    "new_start.plist",  "map.plist",       "gift.plist"};

// The server actions the hub redraws itself on, in the order they are subscribed.
constexpr int kObservedActions[] = {
    K_SOCKET_CHANGE_BAG_ITEM,
    K_SOCKET_GET_SHOPITEM,
    K_SOCKET_BUILD_BUILDING,
    K_SOCKET_UPGRADE_BUILDING,
    K_SOCKET_MERGE_GROUND,
    K_SOCKET_BUILDING_FINISH,
    K_SOCKET_UPGRADE_PERIOD,
    K_SOCKET_GET_MAIN_QUEST_REWARD,
    K_SOCKET_SYNC_RESOURCE,
    K_SOCKET_STUDY_TECH_OVER,
    K_SOCKET_RECEIVE_QUEST_ITEM_RECORD,
    K_SOCKET_UNION_CREATE,
    K_SOCKET_RECEIVED_AGREE_JOIN_UNION,
    K_SOCKET_UNION_GET_INFO,
    K_SOCKET_RECRUIT_ADVISER,
    K_SOCKET_EMPLOY_ADVISER,
    K_SOCKET_PUT_ON_EQUIPMENT,
    K_SOCKET_TAKE_OFF_EQUIPMENT,
    K_SOCKET_TAKE_OFF_ALL_EQUIPMENT,
    K_SOCKET_PUT_ON_ALL_EQUIPMENT,
    K_SOCKET_RECEIVED_UNION_DISSOLUTION,
    K_SOCKET_UNION_LEAVE,
    K_SOCKET_GET_NEW_MAIL,
    K_SOCKET_RECEIVED_MAIL,
    K_SOCKET_EMPLOY_WORKER,
};

}  // namespace

std::shared_ptr<host::Node> MainScene::createScene() {
    auto scene = host::TScene::create();
    auto layer = MainScene::create();
    scene->addChild(layer);
    _instance = layer;
    return scene;
}

MainScene* MainScene::getInstance() {
    return _instance.lock().get();
}

void MainScene::onCreate() {
    for (const char* atlas : kAtlases) host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    _chooseMenu = BottomMenuIdx::MAIN_CITY;
    bindWidgets();
    setupCityMap();
    initResourceUI();
}

void MainScene::bindWidgets() {
    _scrollView = bindRequiredNode<host::ScrollView>("_mapScrollView");
    _coinText = bindRequiredNode<host::Text>("_coinText");
    _diamondText = bindRequiredNode<host::Text>("_diamondText");
    _heartText = bindRequiredNode<host::Text>("_heartText");
    _playerLevelText = bindRequiredNode<host::Text>("_playerLevelText");
    _coinSprite = bindRequiredNode<host::Sprite>("_coinSprite");
    _diamondSprite = bindRequiredNode<host::Sprite>("_diamondSprite");
    bindNodeArrayByName("_specialItemSpr", _specialItemSpr);
    bindNodeArrayByName("_specialItemValueText", _specialItemValueText);
    bindNodeArrayByName("_speedText", _speedText);
    _headNode = bindRequiredNode<host::Node>("_headNode");
    _resourceDetailNode = bindRequiredNode<host::Node>("_resourceDetailNode");
    _popDetailNode = bindRequiredNode<host::Node>("_popDetailNode");
    _flyResourceNode = bindRequiredNode<host::Node>("_flyResourceNode");
}

void MainScene::setupCityMap() {
    _scrollView->setScrollBarEnabled(false);
    auto map = CityMapLayer::create();
    CityMapLayer::setInstance(map);
    map->setPosition(0, 0);
    _scrollView->getInnerContainer()->addChild(map);
    sizeMapContainer();
    map->setScrollViewContainer(_scrollView->getInnerContainer());
    map->initMapLayer();
    _scrollView->jumpToPercentVertical(50);  // the city's heart, not its sky, comes first
}

void MainScene::sizeMapContainer() {
    MapSize size = UserData::getInstance()->getMapSize();
    _scrollView->setInnerContainerSize({double(size.width), double(size.height)});
}

void MainScene::onEnter() {
    for (int action : kObservedActions) Net_Add_Observer(this, &MainScene::onSocketReceived, action);
    refreshPlayerHeader();
    refreshPlayerUI();
    refreshItemUI();
    if (int64_t unionId = UnionManager::getInstance()->getMyUnionId(); unionId > 0)
        GameNetManager::getInstance()->requestGetUnionInfo(unionId);
    gIsEnterGame = true;
    GameNetManager::getInstance()->requestSyncResource();
}

void MainScene::onExit() {
    Net_Remove_Observer(this);
}

void MainScene::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    const bool success = msg.succeeded();
    CityMapLayer* map = CityMapLayer::getInstance();
    switch (event.actionId) {
        case K_SOCKET_CHANGE_BAG_ITEM:
        case K_SOCKET_GET_SHOPITEM:
            refreshItemUI();
            break;
        case K_SOCKET_BUILD_BUILDING:
        case K_SOCKET_UPGRADE_BUILDING:
            if (!success) {
                G_ShowToastByReturnType(msg.ret().value_or(0));
            } else if (map) {
                map->resetAllBuildings();
            }
            break;
        case K_SOCKET_BUILDING_FINISH:
            if (map) map->refreshAllBuildings();
            break;
        case K_SOCKET_MERGE_GROUND:
            if (auto pos = msg.getInt("POS"); pos && map)
                if (BuildingLayer* widget = map->getBuildingLayer(*pos)) widget->refreshBuildingLayerUI();
            break;
        case K_SOCKET_UPGRADE_PERIOD:
            if (!success) {
                G_ShowToastByReturnType(msg.ret().value_or(0));
            } else if (map) {
                sizeMapContainer();
                map->initMapLayer();
            }
            break;
        case K_SOCKET_SYNC_RESOURCE:
            if (!success) G_ShowToastByReturnType(msg.ret().value_or(0));
            break;
        case K_SOCKET_GET_NEW_MAIL:
        case K_SOCKET_RECEIVED_MAIL:
            GameNetManager::getInstance()->requestGetMailList();
            break;
        default:
            break;
    }
}

void MainScene::refreshMoneyUI() {
    UserData* user = UserData::getInstance();
    _coinText->setString(FormatCountText(user->getCoin()));
    _diamondText->setString(FormatCountText(user->getDiamond()));
    _heartText->setString(FormatCountText(user->getHeart()) + "%");
}

void MainScene::refreshResourceUI() {
    GameItemManager* bag = GameItemManager::getInstance();
    for (size_t i = 0; i < _specialItemIdTab.size(); ++i) {
        int slot = int(i) + 1;
        int itemId = _specialItemIdTab[i];
        if (auto it = _specialItemValueText.find(slot); it != _specialItemValueText.end())
            it->second->setString(FormatCountText(bag->getItemCount(itemId)));
        if (auto it = _speedText.find(slot); it != _speedText.end())
            it->second->setString(
                "+" + FormatCountText(bag->getProduce(itemId) / MAP_RESOURCE_PRODUCE_INTERVAL) + "/s");
    }
}

void MainScene::refreshPlayerUI() {
    _playerLevelText->setString("LV." + std::to_string(UserData::getInstance()->getPlayerLevel()));
}

void MainScene::refreshPlayerHeader() {
    auto clip = host::ClippingNode::create(host::Sprite::createWithSpriteFrameName("touxiang_di_1.png"));
    clip->setAlphaThreshold(0.05);
    clip->addChild(host::Sprite::createWithSpriteFrameName("touxiang_0.jpg"));
    _headNode->addChild(clip);
}

void MainScene::initResourceUI() {
    const auto* specials = ItemConfigManager::getInstance()->getItemSheetVecByType(EItemType::EItem_Special);
    if (!specials) return;
    for (const auto& sheet : *specials) {
        int slot = int(_specialItemIdTab.size()) + 1;
        if (!_specialItemSpr.count(slot)) break;  // the top bar has three slots
        _specialItemIdTab.push_back(sheet->_idx);
        _specialItemSpr[slot]->setSpriteFrame(sheet->_icon);
    }
}

host::Node* MainScene::flyTarget(int itemId) const {
    if (itemId == K_ITEM_COIN_ID) return _coinSprite;
    if (itemId == K_ITEM_DIAMOND_ID) return _diamondSprite;
    for (size_t i = 0; i < _specialItemIdTab.size(); ++i)
        if (_specialItemIdTab[i] == itemId) {
            auto it = _specialItemSpr.find(int(i) + 1);
            return it == _specialItemSpr.end() ? nullptr : it->second;
        }
    return nullptr;
}

void MainScene::flyResource(BuildingLayer* groundWidget) {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(groundWidget->_groundIdx);
    HARBOR_ASSERT(record != nullptr, "flyResource: no record of the ground");
    int itemId = record->getClickFetchItemIdx();
    HARBOR_ASSERT(itemId > 0, "flyResource: the ground harvests nothing by tap");
    host::Node* target = flyTarget(itemId);
    if (!target) return;
    host::Vec2 start = convertToNodeSpace(groundWidget->convertToWorldSpace({0, 0}));
    host::Vec2 end = convertToNodeSpace(target->convertToWorldSpace(target->getAnchorPointInPoints()));
    auto holder = host::Node::create();
    holder->setPosition(start);
    auto icon = host::Sprite::createWithSpriteFrameName(getItemPic(itemId));
    icon->setScale(0.5);
    holder->addChild(icon);
    _flyResourceNode->addChild(holder);
    holder->runAction(host::Sequence::create(host::EaseIn::create(host::MoveTo::create(0.6, end), 3.5),
                                             host::RemoveSelf::create()));
}

bool MainScene::isResrouceDetailShowing() const {
    return ResourceDetailLayer::getInstance() != nullptr;
}

void MainScene::showResourceDetail(bool isShow) {
    if (isShow) {
        auto panel = ResourceDetailLayer::create();
        panel->setPosition(0, 0);
        _resourceDetailNode->addChild(panel);
    } else if (ResourceDetailLayer* panel = ResourceDetailLayer::getInstance()) {
        panel->destroy7();
    }
}

}  // namespace harbor
