/*
 * Runs one frame in a fixed order, with the pool guard declared first so that it ends last.
 */
#include "host/Frame.h"

#include "host/NetManager.h"
#include "host/scene/Director.h"
#include "host/scene/ReleasePool.h"

namespace host {

void runOneFrame(double dt) {
    ReleasePool::Guard guard;
    auto* director = Director::getInstance();
    director->beginFrame();
    NetManager::getInstance()->poll();
    director->runFrame(dt);
}

}  // namespace host
