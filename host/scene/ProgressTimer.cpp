/*
 * Sizes a timer from the sprite it is given, bounds its percentage and reports its state in tree
 * dumps.
 */
#include "host/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->setSprite(std::move(sprite));
    return timer;
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is taken once, so a later resize of the sprite does not reach the timer.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(double percentage) {
    // NaN is tested first because clamp's comparisons would let it through; 120 becomes 100.
    percentage_ = std::isnan(percentage) ? 0.0 : std::clamp(percentage, 0.0, 100.0);
}

void ProgressTimer::dumpFields(nlohmann::ordered_json& out) const {
    out["type"] = type_ == Type::Radial ? "radial" : "bar";
    out["percentage"] = percentage_;
    if (sprite_ && !sprite_->getSpriteFrameName().empty()) out["frame"] = sprite_->getSpriteFrameName();
    if (sprite_ && !sprite_->getTextureFile().empty()) out["texture"] = sprite_->getTextureFile();
}

}  // namespace host
