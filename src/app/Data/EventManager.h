#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// Decides when a street-event car comes: once per whole second of entered-game time it walks the
// street-event rows of the current period in ascending id and, while no car is on the city map,
// rolls the chance of each row whose cool-down has passed on the wall clock. A happening is
// remembered in memory and in the persistent store (so the cool-down runs while the app is
// closed), and the city map is asked for the car.
class EventManager : public StateManagerSingleton<EventManager, SingletonAccess::CreatedByRoot> {
  public:
    // Chances are parts per ten thousand: a roll is a whole number from 1 to this.
    static constexpr int kRatioScale = 10000;

    ~EventManager() override;

    // The store key of a street event: "eventHappenId" directly followed by the id.
    static std::string storeKey(int eventHappenId);

    // Keeps the time in memory and in the store, and flushes the store.
    void setEventTime(int eventHappenId, int64_t time);
    // Wall-clock seconds of the last happening; 0 when it never happened.
    int64_t getEventTime(int eventHappenId) const;
    // The host's wall clock in whole seconds, comparable across runs.
    int64_t getCurrentTime() const;
    // Asks the city map for the car of the happening.
    void doHappen(int eventHappenId, int eventDialogId, int pathId);
    // One check of every row. Draws nothing and stores nothing without a city map.
    void enumEventHappen();
    // The per-frame tick: a check on each whole second crossed, once the game is entered.
    void update(double delta);

    // The event reward reply, which the city map's event screens handle.
    void onSocketEvent(const MessageEvent& event);

    // street-event id -> wall-clock seconds of its last happening
    std::map<int, int64_t> _eventTimeMap;
    // Frame time accumulated while the game is entered.
    double _timer = 0;
    int _schedulerId = 0;

  private:
    friend class StateManagerSingleton<EventManager, SingletonAccess::CreatedByRoot>;
    EventManager();
};

}  // namespace harbor
