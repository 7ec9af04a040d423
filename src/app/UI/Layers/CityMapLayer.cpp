/*
 * Draws the city of the player's current period and keeps its buildings, cars and clouds up to
 * date. initMapLayer is the full rebuild: it takes the period and the map size from UserData,
 * relays the tiles and buildings, drops the cars and restarts the clouds and decorations. The
 * nodes bound in onCreate hold the drawn children, while _buildingArray and _carArray keep plain
 * pointers beside them, so a child and its entry have to go together. Buildings and cars receive
 * _container when they are made, so setScrollViewContainer has to come first or they are handed
 * null.
 */
#include "app/UI/Layers/CityMapLayer.h"

#include <cstdio>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/UserData.h"
#include "app/MathHelper.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Event/CarNode.h"
#include "host/actions/CallFunc.h"
#include "host/actions/MoveBy.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/Sequence.h"
#include "host/scene/Sprite.h"
#include "host/ui/BindNode.h"

namespace harbor {

namespace {

// The assertion names the missing node, so callers store the result without a check of their own.
host::Node* bindLayer(const host::Node* root, const char* name) {
    host::Node* node = host::bindNodeByName(root, name);
    HARBOR_ASSERT(node != nullptr, std::string("CityMapLayer.csb has no ") + name);
    return node;
}

// A smaller y gives a larger order. The fraction is cut off, so widgets at y 300.2 and 300.7 share
// the order K_MAX_MAP_HEIGHT - 300.
int mapZOrder(double y) {
    return K_MAX_MAP_HEIGHT - int(y);
}

}  // namespace

void CityMapLayer::onCreate() {
    const host::Node* root = getResourceNode();
    _mapNode = bindLayer(root, "_mapNode");
    _groundDecorationNode = bindLayer(root, "_groundDecorationNode");
    _buildingNode = bindLayer(root, "_buildingNode");
    _skyNode = bindLayer(root, "_skyNode");
    // Touches go through to the tap areas of the widgets and cars and to the scroll view.
    setEnableTouch(false);
}

void CityMapLayer::initMapLayer() {
    UserData* user = UserData::getInstance();
    int period = user->getPeriod();
    MapSize size = user->getMapSize();
    setContentSize({double(size.width), double(size.height)});
    // Periods other than 1 and 2 start no track here and leave the music as it is.
    if (period == 1) playBGMFile("shidai01_bj.mp3", true, K_SOUND_BGM_VOLUME);
    if (period == 2) playBGMFile("bj02.mp3", true, K_SOUND_BGM_VOLUME);
    drawTiles(period, size.width, size.height);
    resetAllBuildings();
    clearAllCars();
    // The old clouds must go before the two chains start again; otherwise each rebuild would add
    // two more endless chains to the sky.
    _skyNode->removeAllChildren();
    resetCloud1();
    resetCloud2();
    resetDecoration();
}

void CityMapLayer::drawTiles(int period, int width, int height) {
    // The divisions below drop any remainder, so a size that is not a multiple of MAP_SIZE would
    // leave a bare strip at the top or right edge.
    HARBOR_ASSERT(width % MAP_SIZE == 0 && height % MAP_SIZE == 0, "不是250整数倍");
    int rows = height / MAP_SIZE, columns = width / MAP_SIZE;
    HARBOR_ASSERT(rows > 1 && columns > 1, "the map needs more than one row and one column of tiles");
    _mapNode->removeAllChildren();
    char file[64];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            std::snprintf(file, sizeof file, "map/map_%d_%d_%d.png", period, r, c);
            auto tile = host::Sprite::create(file);
            // With the anchor in the lower left corner, the tile of row 2, column 3 starts exactly
            // at (3 * MAP_SIZE, 2 * MAP_SIZE). Row 0 is therefore the bottom row.
            tile->setAnchorPoint({0, 0});
            tile->setPosition(c * MAP_SIZE, r * MAP_SIZE);
            _mapNode->addChild(tile);
        }
}

void CityMapLayer::resetAllBuildings() {
    clearAllBuildings();
    const auto& grounds = GroundConfigManager::getInstance()->_groundSheetMap;
    auto period = grounds.find(UserData::getInstance()->getPeriod());
    // The old widgets are already gone at this point, so a period without grounds shows an empty
    // map.
    if (period == grounds.end()) return;
    for (const auto& [groundIdx, sheet] : period->second) {
        BuildingData* record = BuildingManager::getInstance()->getBuildingData2(groundIdx);
        HARBOR_ASSERT(record != nullptr, "no building record of ground " + std::to_string(groundIdx));
        drawBuildingByData(groundIdx, record);
    }
}

void CityMapLayer::clearAllBuildings() {
    // Removes widget by widget instead of emptying _buildingNode, because the cars are children of
    // the same node and have their own list.
    for (BuildingLayer* widget : _buildingArray) widget->removeFromParent();
    _buildingArray.clear();
}

void CityMapLayer::drawBuildingByData(int groundIdx, BuildingData* bd) {
    HARBOR_ASSERT(groundIdx > 0, "drawBuildingByData: ground index not above 0");
    auto widget = BuildingLayer::create();
    _buildingNode->addChild(widget);
    _buildingArray.push_back(widget.get());
    widget->setName(std::string(K_BUILDING_NAME));
    widget->_groundIdx = groundIdx;
    widget->initScrollViewButton(_container);
    widget->refreshBuildingLayerUI();
    // Comes after the refresh, so that the order matches whatever position the widget has by then.
    widget->setLocalZOrder(mapZOrder(widget->getPositionY()));
}

void CityMapLayer::refreshAllBuildings() {
    for (BuildingLayer* widget : _buildingArray) {
        HARBOR_ASSERT(widget->getName() == K_BUILDING_NAME, "refreshAllBuildings: a widget without its name");
        widget->refreshBuildingLayerUI();
    }
}

// The cast skips the cars, which share this parent with the buildings. A ground without a widget
// gives nullptr.
BuildingLayer* CityMapLayer::getBuildingLayer(int groundIdx) const {
    for (const auto& child : _buildingNode->getChildren())
        if (auto* widget = dynamic_cast<BuildingLayer*>(child.get());
            widget && widget->_groundIdx == groundIdx)
            return widget;
    return nullptr;
}

bool CityMapLayer::isHaveCar(int eventHappenId) const {
    if (eventHappenId == 0) return !_carArray.empty();
    return _carArray.count(eventHappenId) > 0;
}

void CityMapLayer::createCar(int eventHappenId, int eventDialogId, int pathId) {
    HARBOR_ASSERT(eventHappenId > 0 && eventDialogId > 0, "createCar: event ids not above 0");
    auto car = CarNode::create();
    _buildingNode->addChild(car);
    _carArray[eventHappenId] = car.get();
    // The ids and the path are filled in before setupUI and startGoing, so both run on a car that
    // knows its event.
    car->_eventHappenId = eventHappenId;
    car->_eventDialogId = eventDialogId;
    car->_pathId = pathId;
    car->setName(std::string(K_CAR_NAME));
    car->setupUI(_container);
    car->startGoing();
}

// Finds the car by pointer, not by event id. It must return right after the erase, since the loop
// would otherwise advance an iterator that is no longer valid.
void CityMapLayer::removeCar(CarNode* car) {
    for (auto it = _carArray.begin(); it != _carArray.end(); ++it)
        if (it->second == car) {
            car->removeFromParent();
            _carArray.erase(it);
            return;
        }
    HARBOR_ASSERT(false, "没找到小汽车");
}

void CityMapLayer::clearAllCars() {
    for (auto& [id, car] : _carArray) car->removeFromParent();
    _carArray.clear();
}

// The cloud gets a scale from 0.8 to 1.2 and runs three steps in order: drift, start the
// successor, leave the sky. As next points back to the method that called this one, the chain
// renews itself until the sky is emptied.
void CityMapLayer::driftCloud(double x, double y, double distance, double duration,
                              void (CityMapLayer::*next)()) {
    auto cloud = host::Sprite::createWithSpriteFrameName("yun_0.png");
    cloud->setScale(randomBetween(80, 120) / 100.0);
    cloud->setPosition(x, y);
    _skyNode->addChild(cloud);
    cloud->runAction(host::Sequence::create(host::MoveBy::create(duration, {distance, 0}),
                                            host::CallFunc::create([this, next] { (this->*next)(); }),
                                            host::RemoveSelf::create()));
}

void CityMapLayer::resetCloud1() {
    // Keeps the cloud 120 to 280 points below the top edge: on a map 2000 high, y lies between
    // 1720 and 1880.
    double y = UserData::getInstance()->getMapSize().height - 200 + randomBetween(-80, 80);
    driftCloud(-70, y, 900, 40 + randomBetween(-10, 10), &CityMapLayer::resetCloud1);
}

void CityMapLayer::resetCloud2() {
    // This height ignores the map size: y lies between 1820 and 1980. The cloud drifts from x -160
    // to 1040 in 50 to 70 seconds.
    driftCloud(-160, 1900 + randomBetween(-80, 80), 1200, 60 + randomBetween(-10, 10),
               &CityMapLayer::resetCloud2);
}

void CityMapLayer::resetDecoration() {
    _groundDecorationNode->removeAllChildren();
    // Checked after the removal, so that leaving period 1 also takes its decorations away.
    if (UserData::getInstance()->getPeriod() != 1) return;
    playCsbAnimation(_groundDecorationNode, "map01_buff.csb", true, 1.0, getCsbPlaySpeed());
    playCsbAnimation(_groundDecorationNode, "caochang01_buff.csb", true, 1.0, getCsbPlaySpeed());
}

}  // namespace harbor
