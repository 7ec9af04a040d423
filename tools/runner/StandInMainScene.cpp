/*
 * Replays the main scene's effects on the player state: a fresh city map, a union details request
 * when the union id is positive, the entered-game flag, and then the resource sync.
 */
#include "runner/StandInMainScene.h"

#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "host/Log.h"

namespace runner {

void StandInMainScene::enter() {
    host::log("harbor: no city in this build; the main scene's entry is stood in for");
    cityMap_ = std::make_unique<StandInCityMap>();
    harbor::GameNetManager& net = *harbor::GameNetManager::getInstance();
    if (int64_t unionId = harbor::UnionManager::getInstance()->getMyUnionId(); unionId > 0)
        net.requestGetUnionInfo(unionId);
    harbor::gIsEnterGame = true;
    net.requestSyncResource();
}

}  // namespace runner
