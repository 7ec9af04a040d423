#pragma once
#include <map>
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/CityMapLayerUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

class BuildingData;
class BuildingLayer;
class CarNode;

// The scrolling city of the current period: tiles, one widget per ground, the street-event cars,
// clouds, decorations and the period music. It draws the state; it decides nothing.
class CityMapLayer : public baseLayer, public CityMapLayerUI {
  public:
    static inline ResourceFilename<CityMapLayer> RESOURCE_FILENAME{"CityMapLayer.csb"};
    static std::shared_ptr<CityMapLayer> create() { return createView<CityMapLayer>(); }

    // The map the main scene made, or nullptr before that.
    static CityMapLayer* getInstance() { return _instance.lock().get(); }
    static void setInstance(const std::shared_ptr<CityMapLayer>& map) { _instance = map; }

    void onCreate() override;

    void setScrollViewContainer(host::Node* container) { _container = container; }
    void initMapLayer();
    void resetAllBuildings();
    void refreshAllBuildings();
    BuildingLayer* getBuildingLayer(int groundIdx) const;

    bool isHaveCar(int eventHappenId) const override;
    void createCar(int eventHappenId, int eventDialogId, int pathId) override;
    void removeCar(CarNode* car);

    host::Node* _mapNode = nullptr;
    host::Node* _groundDecorationNode = nullptr;
    host::Node* _buildingNode = nullptr;
    host::Node* _skyNode = nullptr;
    host::Node* _container = nullptr;
    std::vector<BuildingLayer*> _buildingArray;
    std::map<int, CarNode*> _carArray;

  private:
    void clearAllBuildings();
    void drawBuildingByData(int groundIdx, BuildingData* bd);
    void clearAllCars();
    void resetCloud1();
    void resetCloud2();
    void resetDecoration();
    void drawTiles(int period, int width, int height);
    // One cloud of a chain: when it has drifted `distance` it starts the next one.
    void driftCloud(double x, double y, double distance, double duration, void (CityMapLayer::*next)());

    inline static std::weak_ptr<CityMapLayer> _instance;
};

}  // namespace harbor
