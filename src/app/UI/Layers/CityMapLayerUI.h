#pragma once
#include "app/LiveInstance.h"

namespace harbor {

// The city map as the street events reach it: the map implements this and is the instance while
// it exists. Without one (another tab is shown) no street event can happen.
class CityMapLayerUI : public LiveInstance<CityMapLayerUI> {
  public:
    virtual ~CityMapLayerUI() = default;
    // With 0: whether any street-event car is on the map; with a street-event id: whether a car of
    // that event is. Changes nothing.
    virtual bool isHaveCar(int eventHappenId) const = 0;
    // Creates the car of a street event and starts it driving along the path. Both ids above 0.
    virtual void createCar(int eventHappenId, int eventDialogId, int pathId) = 0;
};

}  // namespace harbor
