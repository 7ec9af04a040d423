/*
 * Keeps one car per street-event id in a map and logs each one created; an id of 0 asks whether
 * there is a car at all.
 */
#include "runner/StandInCityMap.h"

#include <string>

#include "app/AssertionFailure.h"
#include "host/Log.h"

namespace runner {

bool StandInCityMap::isHaveCar(int eventHappenId) const {
    return eventHappenId == 0 ? !cars_.empty() : cars_.contains(eventHappenId);
}

void StandInCityMap::createCar(int eventHappenId, int eventDialogId, int pathId) {
    HARBOR_ASSERT(eventHappenId > 0 && eventDialogId > 0,
                  "createCar needs a street event and an event dialog");
    // A second car for the same event replaces the first, yet still counts in created_.
    cars_[eventHappenId] = {eventDialogId, pathId};
    ++created_;
    host::log("createCar eventHappenId = " + std::to_string(eventHappenId) +
              ", eventDialogId = " + std::to_string(eventDialogId) + ", pathId = " + std::to_string(pathId));
}

}  // namespace runner
