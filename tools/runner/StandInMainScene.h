#pragma once
#include <memory>

#include "runner/StandInCityMap.h"

namespace runner {

// What the main scene's entry does to the player state, for runs of a build without the city:
// the union details when the player is in a union, the entered-game flag, the resource sync, and
// a city map that keeps the street-event cars. The scenario runner shows the main scene through
// it while start-up has nothing else to show.
class StandInMainScene {
  public:
    void enter();
    // None before enter().
    StandInCityMap* cityMap() const { return cityMap_.get(); }

  private:
    std::unique_ptr<StandInCityMap> cityMap_;
};

}  // namespace runner
