#pragma once
#include <map>

#include "app/UI/Layers/CityMapLayerUI.h"

namespace runner {

// The city map's car registry without the map, for runs before the city is drawn: it keeps the
// cars the street events ask for and logs each one. A car stays until removeCar.
class StandInCityMap : public harbor::CityMapLayerUI {
  public:
    struct Car {
        int eventDialogId = 0;
        int pathId = 0;
    };

    bool isHaveCar(int eventHappenId) const override;
    void createCar(int eventHappenId, int eventDialogId, int pathId) override;
    void removeCar(int eventHappenId) { cars_.erase(eventHappenId); }

    // street-event id -> its car
    const std::map<int, Car>& cars() const { return cars_; }
    int carsCreated() const { return created_; }

  private:
    std::map<int, Car> cars_;
    int created_ = 0;
};

}  // namespace runner
