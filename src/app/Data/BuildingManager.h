#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/Data/BuildingData.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The ground records of the city, one per ground index, and the building clock: once the game is
// entered, every frame drives the records' countdowns and tap pools, adds the city's production
// to the bag each whole second and asks for a resource sync each 60 seconds.
// Hears the stationing reply after the adviser manager.
class BuildingManager : public StateManagerSingleton<BuildingManager, SingletonAccess::CreatedByRoot> {
  public:
    ~BuildingManager() override;

    // Stores the record under its ground index, replacing any record there.
    void setBuildingData(int groundIdx, std::shared_ptr<BuildingData> record);
    // The records below are the registry's own, valid until the next message or frame; none on a
    // miss. Walks go in ascending ground index.
    BuildingData* getBuildingData2(int groundIdx) const;
    BuildingData* getBuildingDataByBuildingSheetIdx(int buildingSheetIdx) const;
    // A ground of that building whose finished level reaches minLevel.
    BuildingData* getBuildingDataBySheetIdxAndLevel(int buildingSheetIdx, int minLevel) const;
    // The highest finished level of the building on any ground; 0 when none.
    int getMyBuildingMaxLevel(int buildingSheetIdx) const;
    // A record holding harvest taps not yet reported.
    BuildingData* getClickFetchCachedBuilding() const;
    void refreshAdviser(int groundIdx, const std::vector<int64_t>& guids);

    // Makes a fresh record for each ground of the period that has none; records there stay as
    // they are.
    void initBuildingDatas(int period);
    void clearBuildingData() {
        _buildingMap.clear();
        _clockOrderStale = true;
    }
    void reset() { clearBuildingData(); }

    // The per-frame tick, frame time in seconds.
    void update(double delta);

    void onSocketEvent(const MessageEvent& event);

  private:
    friend class StateManagerSingleton<BuildingManager, SingletonAccess::CreatedByRoot>;
    BuildingManager();

    void onEmployAdviser(const ServerMessage& message);
    void onEmployWorker(const ServerMessage& message);
    void produce();

    std::map<int, std::shared_ptr<BuildingData>> _buildingMap;
    // The records of _buildingMap in its order, for the clock's walk each frame; made again on the
    // first frame after the map changes. It keeps a record replaced during a walk alive until the
    // walk is over.
    std::vector<std::shared_ptr<BuildingData>> _clockOrder;
    bool _clockOrderStale = true;
    // Frame time accumulated while the game is entered.
    double _timer = 0;
    int _schedulerId = 0;
};

}  // namespace harbor
