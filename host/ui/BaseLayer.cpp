/*
 * Holds one listener that claims every touch and stays bound for the layer's whole life. The touch
 * switch only flips that listener's enabled flag, so its place among the bindings does not change.
 */
#include "host/ui/BaseLayer.h"

#include <nlohmann/json.hpp>

#include "host/scene/Director.h"
#include "host/touch/TouchDispatcher.h"

namespace host {

std::shared_ptr<BaseLayer> BaseLayer::create() {
    return std::make_shared<BaseLayer>();
}

BaseLayer::BaseLayer() : listener_(TouchListener::create()) {
    setContentSize(Director::getInstance()->getWinSize());
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](const Touch&) { return true; };
    TouchDispatcher::getInstance()->addPersistentListener(listener_, this);
}

BaseLayer::~BaseLayer() {
    // A persistent binding has no release hook, so without this call the dispatcher would keep the
    // destroyed layer's address as a key.
    TouchDispatcher::getInstance()->removeListener(listener_.get());
}

void BaseLayer::setEnableTouch(bool on) {
    listener_->setEnabled(on);
}

bool BaseLayer::isEnableTouch() const {
    return listener_->isEnabled();
}

void BaseLayer::dumpFields(nlohmann::ordered_json& out) const {
    // Written only when touch is off, so a missing field means the default.
    if (!isEnableTouch()) out["touch"] = false;
}

}  // namespace host
