/*
 * Runs a check of the street-event table on each whole second of play and starts events whose
 * cool-down and chance allow it. The constructor loads the last happening of each row from the
 * persistent store, and setEventTime writes it to both the map and the store. Cool-downs are
 * measured on the wall clock, while the pace of the checks comes from frame time.
 */
#include "app/Data/EventManager.h"

#include <cmath>

#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/UI/Layers/CityMapLayerUI.h"
#include "host/KeyValueStore.h"
#include "host/Random.h"
#include "host/UIManager.h"
#include "host/scene/Scheduler.h"

namespace harbor {

EventManager::EventManager() {
    subscribe({K_SOCKET_EVENT_REWARD});
    _eventTimeMap.clear();
    const host::KeyValueStore& store = host::KeyValueStore::getInstance();
    for (const auto& [id, row] : EventConfigManager::getInstance()->_eventHappenSheetMap) {
        int64_t time = store.getIntegerForKey(storeKey(id));
        // Rows without a positive stored time get no entry, so getEventTime reports them as 0,
        // meaning never.
        if (time > 0) _eventTimeMap[id] = time;
    }
    _schedulerId = host::Scheduler::getInstance()->schedule([this](double dt) { update(dt); }, this, 0);
}

EventManager::~EventManager() {
    host::Scheduler::getInstance()->unschedule(_schedulerId);
}

// The constructor and setEventTime must share this key; changing its form would lose the
// cool-downs already stored.
std::string EventManager::storeKey(int eventHappenId) {
    return "eventHappenId" + std::to_string(eventHappenId);
}

void EventManager::setEventTime(int eventHappenId, int64_t time) {
    _eventTimeMap[eventHappenId] = time;
    host::KeyValueStore& store = host::KeyValueStore::getInstance();
    store.setIntegerForKey(storeKey(eventHappenId), time);
    store.flush();
}

int64_t EventManager::getEventTime(int eventHappenId) const {
    auto it = _eventTimeMap.find(eventHappenId);
    return it == _eventTimeMap.end() ? 0 : it->second;
}

int64_t EventManager::getCurrentTime() const {
    return host::UIManager::getInstance()->getCurrentTimeSecond();
}

void EventManager::doHappen(int eventHappenId, int eventDialogId, int pathId) {
    if (CityMapLayerUI* map = CityMapLayerUI::getInstance())
        map->createCar(eventHappenId, eventDialogId, pathId);
}

void EventManager::enumEventHappen() {
    CityMapLayerUI* map = CityMapLayerUI::getInstance();
    if (!map) return;
    const int period = UserData::getInstance()->getPeriod();
    const int64_t now = getCurrentTime();
    for (const auto& [id, row] : EventConfigManager::getInstance()->_eventHappenSheetMap) {
        if (row->_eventHappenPeriod != period) continue;
        // Asked again for each row, because a row earlier in this same walk may have brought a
        // car.
        if (map->isHaveCar(0)) continue;
        // A time after now (the clock was set back) keeps the row silent until the cool-down
        // has passed.
        const int64_t last = getEventTime(id);
        // With a last time of 1000 and a cool-down of 300, the row is skipped at 1299 and may roll
        // at 1300.
        if (last != 0 && static_cast<double>(now - last) < row->_eventHappenCD) continue;
        // A ratio of 2500 passes on rolls 1 to 2500, a chance of 25 percent. A failed roll stores
        // no time, so the row rolls again at the next check.
        if (host::Random::getInstance().next(kRatioScale) > row->_eventHappenRatio) continue;
        setEventTime(id, now);
        doHappen(id, row->_eventHappenEventId, row->_eventHappenPathId);
    }
}

void EventManager::update(double delta) {
    if (!isEnterGame()) return;
    const double before = _timer;
    _timer += delta;
    // Going from 3.98 to 4.01 triggers a check. A long frame from 3.9 to 6.1 also triggers just
    // one.
    if (std::floor(before) != std::floor(_timer)) enumEventHappen();
}

void EventManager::onSocketEvent(const MessageEvent&) {}

}  // namespace harbor
