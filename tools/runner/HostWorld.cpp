#include "runner/HostWorld.h"

#include <algorithm>

#include "TCPManager.h"
#include "host/Frame.h"
#include "host/NetManager.h"
#include "host/scene/ReleasePool.h"

namespace runner {

HostWorld::HostWorld(const HostSettings& settings)
    : previousClock_(host::setClock(&clock_)), services_(settings) {
    host::NetManager::getInstance()->setTransport(&transport_);
}

HostWorld::~HostWorld() {
    host::NetManager::getInstance()->setTransport(nullptr);
    host::setClock(previousClock_);
}

void HostWorld::frame(double dt) {
    clock_.advance(dt);
    host::runOneFrame(dt);
}

void HostWorld::advance(double seconds) {
    const double dt = 1.0 / 60.0;
    while (seconds > 1e-9) {
        double step = std::min(dt, seconds);
        frame(step);
        seconds -= step;
    }
}

void HostWorld::deliver(const std::string& text, int actionId) {
    host::ReleasePool::Guard entry;
    harbor::__TCPRequestReceived(text, actionId);
}

}  // namespace runner
