/*
 * Plays the platform around the client in a scripted run: a clock moved by hand, a transport that
 * records, and one finger. The named actions find the front-most node, take its centre in world
 * coordinates and go through the point forms, so both send the same touches. Touches and typing
 * run no frame themselves; the caller follows them with frame or advance.
 */
#include "runner/HostWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TCPManager.h"
#include "host/Frame.h"
#include "host/NetManager.h"
#include "host/scene/Node.h"
#include "host/scene/ReleasePool.h"
#include "host/touch/NodeOrder.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/TextInput.h"

namespace runner {

namespace {
// The finger the helpers use; one touch at a time.
constexpr int kFinger = 0;
constexpr double kDragStep = 10;

host::Node& frontmost(const std::string& name) {
    host::Node* node = host::findFrontmostByName(name);
    if (!node) throw std::runtime_error("no visible node named \"" + name + "\" in the running scene");
    return *node;
}

host::Vec2 centreOf(const host::Node& node) {
    const host::Size& s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace

// The manual clock goes in before services_ is built, so the services start up on it; this rests
// on previousClock_ being declared ahead of services_.
HostWorld::HostWorld(const HostSettings& settings)
    : previousClock_(host::setClock(&clock_)), services_(settings) {
    host::NetManager::getInstance()->setTransport(&transport_);
}

// The net must let go of transport_ here, because the members are destroyed right after this body.
HostWorld::~HostWorld() {
    host::NetManager::getInstance()->setTransport(nullptr);
    host::setClock(previousClock_);
}

void HostWorld::frame(double dt) {
    clock_.advance(dt);
    host::runOneFrame(dt);
}

// advance(0.04) runs three frames: two of 1/60 s and one of about 0.0067 s. The 1e-9 floor keeps
// rounding left by the subtractions from adding a near-zero frame.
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

void HostWorld::tapAt(const host::Vec2& point) {
    auto* touches = host::TouchDispatcher::getInstance();
    touches->touchBegan(kFinger, point);
    touches->touchEnded(kFinger, point);
}

void HostWorld::tap(const std::string& name) {
    tapAt(centreOf(frontmost(name)));
}

void HostWorld::dragFrom(const host::Vec2& from, const host::Vec2& by) {
    auto* touches = host::TouchDispatcher::getInstance();
    touches->touchBegan(kFinger, from);
    // A move by (30, 40) is 50 points long and makes five steps of (6, 8). Each point is computed
    // from the start, so rounding does not add up; a zero move still sends one touchMoved.
    int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(by.x, by.y) / kDragStep)));
    for (int k = 1; k <= steps; ++k)
        touches->touchMoved(kFinger, from + by * (static_cast<double>(k) / steps));
    touches->touchEnded(kFinger, from + by);
}

void HostWorld::drag(const std::string& name, const host::Vec2& by) {
    dragFrom(centreOf(frontmost(name)), by);
}

void HostWorld::type(const std::string& name, const std::string& text) {
    auto* input = dynamic_cast<host::TextInput*>(&frontmost(name));
    if (!input) throw std::runtime_error("\"" + name + "\" is not an edit box or a text field");
    host::ReleasePool::Guard entry;
    input->beginEditing();
    input->typeText(text);
    input->endEditing();
}

}  // namespace runner
