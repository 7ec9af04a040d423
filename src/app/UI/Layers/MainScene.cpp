/*
 * Builds the hub and redraws its header, counts and resource bar from the data managers. onCreate
 * does the one-time work of loading atlases, binding widgets and building the map, while onEnter
 * subscribes to server messages, draws the current values and asks the server for fresh ones. The
 * special resources share one numbering: index i of _specialItemIdTab belongs to widget slot i +
 * 1, and initResourceUI has to fill that list before the counts or the flying icons can use it.
 */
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

// Loaded at the start of onCreate, ahead of the code that asks for sprite frames by name.
constexpr const char* kAtlases[] = {"main_scene.plist", "main_city.plist", "Tech.plist", "girl1.plist",
                                    "new_start.plist",  "map.plist",       "gift.plist"};

}  // namespace

std::shared_ptr<host::Node> MainScene::createScene() {
    auto scene = host::TScene::create();
    auto layer = MainScene::create();
    scene->addChild(layer);
    // Set after create() has returned, so code running inside create() cannot reach the new scene
    // through getInstance(). The pointer is weak: the host scene keeps the layer alive, and
    // getInstance() gives nullptr once it is gone.
    _instance = layer;
    return scene;
}

MainScene* MainScene::getInstance() {
    // The lock ends with this statement, so the caller gets a plain pointer that does not keep the
    // scene alive; ask again rather than store it.
    return _instance.lock().get();
}

// The order matters: setupCityMap needs _scrollView and initResourceUI needs _specialItemSpr, both
// bound by bindWidgets.
void MainScene::onCreate() {
    for (const char* atlas : kAtlases) host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    _chooseMenu = BottomMenuIdx::MAIN_CITY;
    bindWidgets();
    bindControls();
    setupCityMap();
    initResourceUI();
    refreshMainQuest();
    // The dots start hidden, ahead of the notice refreshes that follow.
    for (const auto& [tab, dot] : _noticeSpr) dot->setVisible(false);
    refreshTechNotice();
    refreshUnionNotice();
    refreshRecruitNotice();
    refreshAdviserNotice();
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

// The inner container gets its size before the map layer receives it and builds itself, and the
// jump to the middle comes last because a percentage of the scroll range depends on that size.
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
    // Remembered so that the reply to a period upgrade can be compared with the period the
    // container was sized for.
    _mapPeriod = UserData::getInstance()->getPeriod();
    MapSize size = UserData::getInstance()->getMapSize();
    _scrollView->setInnerContainerSize({double(size.width), double(size.height)});
}

void MainScene::onEnter() {
    // Subscribed before the requests below are sent, so that their replies find an observer.
    subscribeReactions();
    refreshPlayerHeader();
    refreshPlayerUI();
    refreshBottomButton();
    refreshItemUI();
    // An id of 0 or below counts as having no union, and nothing is requested.
    if (int64_t unionId = UnionManager::getInstance()->getMyUnionId(); unionId > 0)
        GameNetManager::getInstance()->requestGetUnionInfo(unionId);
    gIsEnterGame = true;
    // The reply comes back as K_SOCKET_SYNC_RESOURCE and may open the offline report.
    GameNetManager::getInstance()->requestSyncResource();
}

void MainScene::onExit() {
    // Drops the subscriptions made in onEnter, so no message is delivered to a scene that has left
    // the stage.
    Net_Remove_Observer(this);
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
        // Slots count from 1 while the list counts from 0: the first id fills slot 1. A slot whose
        // text is not in the layout is skipped.
        int slot = int(i) + 1;
        int itemId = _specialItemIdTab[i];
        if (host::Text* count = nodeAt(_specialItemValueText, slot))
            count->setString(FormatCountText(bag->getItemCount(itemId)));
        if (host::Text* speed = nodeAt(_speedText, slot))
            speed->setString("+" + FormatCountText(bag->getProduce(itemId) / MAP_RESOURCE_PRODUCE_INTERVAL) +
                             "/s");
    }
}

void MainScene::refreshPlayerUI() {
    _playerLevelText->setString("LV." + std::to_string(UserData::getInstance()->getPlayerLevel()));
}

void MainScene::refreshPlayerHeader() {
    // The first picture is the stencil and the second the portrait cut to its shape.
    auto clip = host::ClippingNode::create(host::Sprite::createWithSpriteFrameName("touxiang_di_1.png"));
    clip->setAlphaThreshold(0.05);
    clip->addChild(host::Sprite::createWithSpriteFrameName("touxiang_0.jpg"));
    _headNode->addChild(clip);
}

// Gives the special items their slots in the order of the item table. The slot comes from the
// length of the list, so with one id stored the next goes to slot 2. Ids are appended without
// clearing, so this is meant to run once per scene.
void MainScene::initResourceUI() {
    const auto* specials = ItemConfigManager::getInstance()->getItemSheetVecByType(EItemType::EItem_Special);
    if (!specials) return;
    for (const auto& sheet : *specials) {
        int slot = int(_specialItemIdTab.size()) + 1;
        // Tested before the lookup below, and before the id is stored, so the list holds no id
        // without an icon widget.
        if (!_specialItemSpr.count(slot)) break;  // the top bar has three slots
        _specialItemIdTab.push_back(sheet->_idx);
        _specialItemSpr[slot]->setSpriteFrame(sheet->_icon);
    }
}

// Finds the top bar icon of an item: coin and diamond have their own sprites, others are looked up
// among the special items, where index 1 gives slot 2. An item with no place in the bar gives
// nullptr, and flyResource then shows no flight.
host::Node* MainScene::flyTarget(int itemId) const {
    if (itemId == K_ITEM_COIN_ID) return _coinSprite;
    if (itemId == K_ITEM_DIAMOND_ID) return _diamondSprite;
    for (size_t i = 0; i < _specialItemIdTab.size(); ++i)
        if (_specialItemIdTab[i] == itemId) return nodeAt(_specialItemSpr, int(i) + 1);
    return nullptr;
}

void MainScene::flyResource(BuildingLayer* groundWidget) {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(groundWidget->_groundIdx);
    HARBOR_ASSERT(record != nullptr, "flyResource: no record of the ground");
    int itemId = record->getClickFetchItemIdx();
    HARBOR_ASSERT(itemId > 0, "flyResource: the ground harvests nothing by tap");
    host::Node* target = flyTarget(itemId);
    if (!target) return;
    // The ground lies in the scrolling map and the counter in the top bar, so both points go
    // through world space into the main scene's space; the current scroll offset is thereby
    // included.
    host::Vec2 start = convertToNodeSpace(groundWidget->convertToWorldSpace({0, 0}));
    host::Vec2 end = convertToNodeSpace(target->convertToWorldSpace(target->getAnchorPointInPoints()));
    auto holder = host::Node::create();
    holder->setPosition(start);
    auto icon = host::Sprite::createWithSpriteFrameName(getItemPic(itemId));
    icon->setScale(0.5);
    holder->addChild(icon);
    _flyResourceNode->addChild(holder);
    // The icon starts slowly and speeds up over 0.6 seconds. The last step removes the holder
    // together with its icon, so harvests do not pile up nodes.
    holder->runAction(host::Sequence::create(host::EaseIn::create(host::MoveTo::create(0.6, end), 3.5),
                                             host::RemoveSelf::create()));
}

// The panel's own instance is the state; the scene keeps no flag that could disagree with it.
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
